/*
 * Gives the store's dictionaries their names and builds the constant table of store keys from the
 * shared key list.
 */
#include "store/StoreKeys.h"

namespace halverd {

std::string_view dictName(Dict dict)
{
    switch (dict) {
    case Dict::WIZARDDEFS:
        return "WIZARDDEFS";
    case Dict::PROFILERDEFS:
        return "PROFILERDEFS";
    case Dict::LABVIEWDEFS:
        return "LABVIEWDEFS";
    case Dict::METDEFS:
        return "METDEFS";
    case Dict::MODBUSDEFS:
        return "MODBUSDEFS";
    case Dict::GOESDEFS:
        return "GOESDEFS";
    }
    // Reached only by a value that matches no enumerator.
    return "";
}

const std::array<KeyInfo, kKeyCount>& keyCatalogue()
{
    // Each list line expands to one entry, in list order. More lines than kKeyCount fail to
    // compile. COM_Mode and file occur in two dictionaries, so a name alone does not identify an
    // entry.
    static constexpr std::array<KeyInfo, kKeyCount> catalogue{{
#define HALVERD_KEY(dictionary, keyName, keyKind, def)                                                                 \
    {#keyName, keys::dictionaryOf_##dictionary, KindId::keyKind, def, true},
#define HALVERD_EXTRA_KEY(dictionary, keyName, keyKind)                                                                \
    {#keyName, keys::dictionaryOf_##dictionary, KindId::keyKind, "", false},
#include "store/StoreKeyList.h"
#undef HALVERD_KEY
#undef HALVERD_EXTRA_KEY
    }};
    return catalogue;
}

}  // namespace halverd
