#pragma once

#include <QString>

// The location of one of the program's own pictures by its relative name
// ("images/stdpflbg.png"; a Windows separator as in "images\water-wave.ico"
// is accepted too). The pictures are built into the program as resources, so
// they are found wherever the program is started from.
QString resource_path(const QString& relative);
