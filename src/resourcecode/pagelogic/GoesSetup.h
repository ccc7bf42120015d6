#pragma once

#include "store/WizDefs.h"

#include <string>

namespace halverd::goessetup {

// The GOES page's conversions between the store and the values shown, its
// time-text rules and what "Next >" writes when the page is left forward.

// A stored self-timed interval or offset as the page shows it: an empty
// interval is one hour ("00:01:00:00"), an empty offset "00:00:00"; other text
// is split at "_", each one-character piece gets a leading "0" and the pieces
// are joined with ":" ("0_1_0_0" gives "00:01:00:00"; "00:30:00" stays).
std::string timeformat(const std::string& stored, bool interval);

// A stored baud rate as the page shows it: the codes "0" and "1" stand for
// "1200" and "300"; any other text is shown unchanged.
std::string convertbaud(const std::string& stored);

// A time of day "h:m:s": hours 0 to 23, minutes 0 to 59 and seconds 0 to 61
// (leap seconds), one or two digits each, nothing else.
bool isTimeOfDay(const std::string& text);

// The self-timed interval "dd:hh:mm:ss": 11 characters, at least four pieces
// at ":", and pieces two to four a time of day (the days are not examined).
bool isValidInterval(const std::string& text);

// The self-timed offset "hh:mm:ss": 8 characters and a time of day.
bool isValidOffset(const std::string& text);

// The row of GOESDATATYPE that GOES_TX_Type names, or the default row
// ("ASCII space") when it is not a code from 0 to 4.
int dataTypeRow(const std::string& stored);

// The 1200-baud channels end at 133.
bool baudChannelClash(long long channel, const std::string& baud);

// Written only when the page is left forward: the baud text and the data
// format code of the chosen row.
void writeTransmission(WizState& state, const std::string& baud, int dataTypeRow);

}  // namespace halverd::goessetup
