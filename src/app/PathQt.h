#pragma once

#include <QString>

#include <filesystem>

// Every conversion between a location of the core and a QString goes through
// here: through wide strings on Windows, the file-name encoding elsewhere, so
// that any folder name survives, never through the 8-bit code page.
namespace pathqt {

// A path of the core as a QString, without loss on any platform, its
// separators as the path holds them (for Qt's file calls).
QString toQString(const std::filesystem::path& path);

// A path from a widget or command-line text.
std::filesystem::path toPath(const QString& text);

// A path as the window shows it: the system's separators (backslashes on
// Windows).
QString shown(const std::filesystem::path& path);

}  // namespace pathqt
