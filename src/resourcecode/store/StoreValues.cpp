/*
 * Turns the store's text values into numbers, table positions and list pieces, and throws
 * WizardError when a value does not fit. The numeric readers fetch their text through the same
 * lookup, so an absent key is reported as missing before any parsing starts. The numbers they
 * return can then be range-checked against a table or used to say how many pieces of a list to
 * keep.
 */
#include "store/StoreValues.h"

#include "text/Errors.h"
#include "text/NumText.h"

namespace halverd::storevalues {

namespace {

std::string where(std::string_view dictName, const std::string& key)
{
    return key + " of " + std::string(dictName);
}

// Because this never returns, the readers below can dereference their optional right after the
// test.
[[noreturn]] void notA(std::string_view dictName, const std::string& key, const std::string& value,
                       const std::string& kind)
{
    throw WizardError("The setting " + where(dictName, key) + " holds \"" + value + "\", which is not " + kind + ".");
}

}  // namespace

const std::string& text(const OrderedDict& dict, std::string_view dictName, const std::string& key)
{
    // The dictionary hands out references into its own storage; looking the
    // key up first keeps an absent key from reaching at().
    if (!dict.contains(key))
        throw WizardError("The setting " + where(dictName, key) + " is missing.");
    return dict.at(key);
}

long long integer(const OrderedDict& dict, std::string_view dictName, const std::string& key)
{
    const std::string& value = text(dict, dictName, key);
    auto n = numtext::readInteger(value);
    if (!n)
        notA(dictName, key, value, "a whole number");
    return *n;
}

long long wholeNumber(const OrderedDict& dict, std::string_view dictName, const std::string& key)
{
    const std::string& value = text(dict, dictName, key);
    auto n = numtext::readWhole(value);
    if (!n)
        notA(dictName, key, value, "a whole number");
    return *n;
}

double decimal(const OrderedDict& dict, std::string_view dictName, const std::string& key)
{
    const std::string& value = text(dict, dictName, key);
    auto d = numtext::readDecimal(value);
    if (!d)
        notA(dictName, key, value, "a number");
    return *d;
}

std::size_t tableIndex(long long index, std::size_t size, const std::string& what)
{
    // The sign is tested first so that the cast sees only values from 0 up. With 6 entries, 5
    // passes and 6 is refused as outside 0 to 5.
    if (index < 0 || static_cast<unsigned long long>(index) >= size)
        throw WizardError("The setting " + what + " is " + std::to_string(index) + ", which is outside its table (0 to "
                          + std::to_string(size - 1) + ").");
    return static_cast<std::size_t>(index);
}

std::vector<std::string> splitAtComma(const std::string& text)
{
    std::vector<std::string> pieces;
    // Without this return the loop would give one empty piece for an empty text.
    if (text.empty())
        return pieces;
    std::size_t start = 0;
    while (true) {
        auto comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        // After a trailing comma, start equals the text's length, which substr accepts: "1.5,3,"
        // gives "1.5", "3" and an empty third piece.
        start = comma + 1;
    }
    return pieces;
}

std::vector<std::string> firstPieces(const std::string& list, long long count, const std::string& what,
                                     const std::string& countWhat)
{
    // This must come before the cast below, which would turn -1 into a huge number and blame the
    // list for being too short.
    if (count < 0)
        throw WizardError("The setting " + countWhat + " is " + std::to_string(count) + ", which is below 0.");
    std::vector<std::string> pieces = splitAtComma(list);
    if (pieces.size() < static_cast<unsigned long long>(count))
        throw WizardError("The setting " + what + " holds " + std::to_string(pieces.size()) + " entries (\"" + list
                          + "\"), fewer than the " + std::to_string(count) + " that " + countWhat + " gives.");
    // The size check above means this can only shorten the list: "1.5,3,6" with a count of 2 keeps
    // "1.5" and "3".
    pieces.resize(static_cast<std::size_t>(count));
    return pieces;
}

}  // namespace halverd::storevalues
