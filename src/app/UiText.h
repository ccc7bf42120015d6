#pragma once

#include <QString>

#include <string>
#include <string_view>

class QWidget;

// Conversions between the store's text (bytes in the system's encoding) and
// what the widgets show. Pages use these and nothing else.
namespace uitext {

// Store or file text to a widget text.
QString fromLocal(const std::string& text);
// A widget text to store text.
std::string toLocal(const QString& text);
// A label of the built-in tables (UTF-8, some with non-ASCII characters).
QString fromTable(std::string_view label);
// A number in a message: the shortest text that reads back to the same value.
QString number(double value);
// A stored decimal as its entry shows it: its shortest text ("50.00" shows
// "50.0"), or the stored text itself when it is no number, so that the user
// sees what has to be fixed.
QString decimalEntry(const std::string& stored);
// A text that names files in `folder` (the overview) as the window shows
// it: on Windows each "folder/" written with "/" shows with backslashes; the
// text itself (and the file written from it) keeps what it holds.
QString nativePathsIn(const QString& text, const QString& folder);
// The width of an entry that shows `chars` digits.
int entryWidth(const QWidget* entry, int chars);

}  // namespace uitext
