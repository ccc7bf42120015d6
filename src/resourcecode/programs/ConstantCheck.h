#pragma once

#include "text/TemplateLine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halverd {

// Whether a written logger program would compile as far as the wizard put
// values into it. The writers replace a marked constant's value with a store
// value exactly as stored, so a key that holds a path or a list (or nothing)
// gives a declaration such as `Const PFL_SettingsFile = C:/stations/a.cr6`
// that the logger's compiler rejects. These checks find such lines in the
// composed program, so that Review and `regenerate` can say which line and
// which key before the program reaches the field. They never change a
// program; Finish still writes it.

// What is wrong with the value of a constant declaration.
enum class ConstantValueFault {
    None,          // a number, a quoted text, True/False or a name
    Empty,         // nothing after "="
    UnquotedText,  // anything else: text the compiler cannot read as a value
};

// A value as it stands after "=" (comment and blanks already cut off) is
// well formed when it is a decimal number (sign, point and exponent
// allowed), a hexadecimal (&H0012) or binary (&B101) number, a text in
// double quotes (a quote inside doubled), or a name (True, False, another
// constant).
ConstantValueFault constantValueFault(std::string_view value);

// The value of a constant declaration line: the text after its first "=",
// up to a comment (an apostrophe outside quotes), blanks cut at both ends.
// Nothing when the line has no "=".
std::optional<std::string> declaredValue(std::string_view line);

// The constant's name of a declaration: the text between "Const" and the
// first "=", blanks cut. Empty when the line has no "Const" before an "=".
std::string declaredName(std::string_view line);

// The warnings for the marked constants of one program: every line of
// `program` that declares a constant which `tpl` marks, and whose value is
// not well formed. The constants are matched by name (a CR1000 program leaves
// out lines, so the template's line numbers do not carry over). Each warning
// names the program file, the program's line (from 1), the constant and its
// store key: "lake-a.cr6 line 67 (PFL_SettingsFile, key file): a text value
// must be quoted", "... has no value".
std::vector<std::string> markedConstantWarnings(const TemplateText& tpl, const std::vector<std::string>& program,
                                                const std::string& programName);

// The text that starts a program's creation-time line.
inline constexpr std::string_view kCreationTimeLine = "'Time Created = ";

// A warning when `program` holds more than one creation-time line, or none
// when `required`.
std::vector<std::string> creationTimeWarnings(const std::vector<std::string>& program, const std::string& programName,
                                              bool required);

// Both checks, the constants first.
std::vector<std::string> programWarnings(const TemplateText& tpl, const std::vector<std::string>& program,
                                         const std::string& programName, bool creationTimeRequired);

}  // namespace halverd
