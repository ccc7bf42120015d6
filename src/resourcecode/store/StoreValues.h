#pragma once

#include "store/OrderedDict.h"
#include "store/StoreKeys.h"
#include "store/WizDefs.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace halverd::storevalues {

// Reading the store's text values where a report or the finish sequence needs
// them as numbers or table indices. Each failure throws WizardError naming the
// dictionary, the key, the text and what it should have been, so that the
// engineer can find the page (or the station file line) that holds it.

// The value of a key that must be present.
const std::string& text(const OrderedDict& dict, std::string_view dictName, const std::string& key);

// The value read as a whole number written without point or exponent ("60").
long long integer(const OrderedDict& dict, std::string_view dictName, const std::string& key);

// The value read as a whole number the way an integer entry reads it: a
// decimal text is cut toward zero ("2.9" gives 2).
long long wholeNumber(const OrderedDict& dict, std::string_view dictName, const std::string& key);

// The value read as a decimal number.
double decimal(const OrderedDict& dict, std::string_view dictName, const std::string& key);

// The same readers for a key of the catalogue, in its own dictionary of
// `state`; the errors name the key and the dictionary as above.
template <class K>
const std::string& text(const WizState& state, const Key<K>& key)
{
    return text(state.dict(key.dict), dictName(key.dict), key.str());
}
template <class K>
long long integer(const WizState& state, const Key<K>& key)
{
    return integer(state.dict(key.dict), dictName(key.dict), key.str());
}
template <class K>
long long wholeNumber(const WizState& state, const Key<K>& key)
{
    return wholeNumber(state.dict(key.dict), dictName(key.dict), key.str());
}
template <class K>
double decimal(const WizState& state, const Key<K>& key)
{
    return decimal(state.dict(key.dict), dictName(key.dict), key.str());
}

// A key as errors name it: "depthList of PROFILERDEFS".
template <class K>
std::string where(const Key<K>& key)
{
    return key.str() + " of " + std::string(dictName(key.dict));
}

// `index` checked against a table of `size` entries; `what` names the value
// ("PFL_SondeType of PROFILERDEFS") in the error.
std::size_t tableIndex(long long index, std::size_t size, const std::string& what);

// The pieces of a comma-separated list; "" gives no pieces.
std::vector<std::string> splitAtComma(const std::string& text);

// The first `count` pieces of a comma-separated list, or a WizardError saying
// that `what` holds fewer than `countWhat` says.
std::vector<std::string> firstPieces(const std::string& list, long long count, const std::string& what,
                                     const std::string& countWhat);

}  // namespace halverd::storevalues
