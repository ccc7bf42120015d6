#pragma once

#include <QStringList>

// `halverd regenerate STATION.hvd...`: writes every station's files again as
// "Finish" writes them, or with --check compares them with the files on disk,
// without a window. Exit status: 0 all done (or all current), 1 differences
// found by --check, 2 a station failed or the command line was refused.
// `arguments` are the program's arguments, the program name first and
// "regenerate" second.
int runRegenerate(const QStringList& arguments);
