/*
 * Turns stored time texts and baud codes into the page's forms and tests the edited times before
 * they are stored. The store can separate the parts of a time with "_" where the page uses ":",
 * and one split serves both the conversion and the tests, keeping empty parts in their places.
 * Both time tests end in isTimeOfDay, which checks each part through field.
 */
#include "pagelogic/GoesSetup.h"

#include "text/NumText.h"

#include <vector>

namespace halverd::goessetup {

namespace {

std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        auto at = text.find(sep, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return pieces;
        start = at + 1;
    }
}

// One or two digits no greater than `max`.
bool field(const std::string& text, int max)
{
    // Two digits at most keep the value below 100, so the sum cannot overflow; an empty part is
    // refused, not read as 0.
    if (text.empty() || text.size() > 2)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value <= max;
}

}  // namespace

std::string timeformat(const std::string& stored, bool interval)
{
    if (stored.empty())
        return interval ? "00:01:00:00" : "00:00:00";
    std::string out;
    bool first = true;
    for (auto& piece : split(stored, '_')) {
        if (!first)
            out += ':';
        first = false;
        out += piece.size() == 1 ? "0" + piece : piece;
    }
    return out;
}

std::string convertbaud(const std::string& stored)
{
    // Codes and plain rates both occur here, since writeTransmission stores the rate's text.
    if (stored == "0")
        return "1200";
    if (stored == "1")
        return "300";
    return stored;
}

bool isTimeOfDay(const std::string& text)
{
    auto pieces = split(text, ':');
    return pieces.size() == 3 && field(pieces[0], 23) && field(pieces[1], 59) && field(pieces[2], 61);
}

bool isValidInterval(const std::string& text)
{
    if (text.size() != 11)
        return false;
    auto pieces = split(text, ':');
    // Guards the reads of pieces[1] to pieces[3]; "00:01:00:00" leaves "01:00:00" to test.
    if (pieces.size() < 4)
        return false;
    return isTimeOfDay(pieces[1] + ":" + pieces[2] + ":" + pieces[3]);
}

bool isValidOffset(const std::string& text)
{
    // The length forces two digits in each part: "1:00:00" is a time of day but has only 7
    // characters.
    return text.size() == 8 && isTimeOfDay(text);
}

int dataTypeRow(const std::string& stored)
{
    auto v = numtext::readWhole(stored);
    // The range is tested before the cast, so a huge number cannot wrap into a valid row.
    if (v && *v >= 0 && *v < static_cast<long long>(wizdefs::GOESDATATYPE.size()))
        return static_cast<int>(*v);
    return 2;
}

bool baudChannelClash(long long channel, const std::string& baud)
{
    return channel > 133 && baud == "1200";
}

void writeTransmission(WizState& state, const std::string& baud, int dataTypeRow)
{
    state.set(keys::goes::GOES_ST_Baud, baud);  // the menu's text, as a station file may give another rate
    state.write(keys::goes::GOES_TX_Type, wizdefs::GOESDATATYPE.at(dataTypeRow).code);
}

}  // namespace halverd::goessetup
