#pragma once

#include "finish/History.h"

#include <QString>
#include <QStringList>

// The app's side of the station's history: who writes (the login name and
// the computer's name), with which program, and the SHA-256 digests from Qt's
// cryptographic hash.
namespace stationhistory {

// The SHA-256 of `bytes`, 64 lower-case hexadecimal digits.
std::string sha256(const std::string& bytes);

// The context of an entry written now by `writtenBy` ("Finish" or
// "regenerate").
halverd::history::Context context(const char* writtenBy);

// `halverd history STATION.hvd`: prints the station's history, newest entry
// first. Exit status: 0 printed (or no history yet), 2 the history cannot be
// read or the command line was refused. `arguments` are the program's, the
// program name first and "history" second.
int runHistory(const QStringList& arguments);

}  // namespace stationhistory
