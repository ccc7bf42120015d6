#pragma once

#include <stdexcept>
#include <string>

namespace halverd {

// A failure that the user must be told about: a missing or unreadable file,
// a code library folder that does not have the expected layout, a name that
// would leave its folder. The message is written for the engineer and names
// the file or folder concerned.
class WizardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace halverd
