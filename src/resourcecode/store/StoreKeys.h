#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The store's keys, declared once (store/StoreKeyList.h): each key is an
// object that knows its dictionary, its name and the kind of value it holds,
// so that code reaches the store through it (WizState::text, read, write in
// store/WizDefs.h) and a misspelt key is a compile error, never a new line in
// the station file. Keys that only a file brings in (another version's
// constants, unknown keys) are still reached through the dictionaries.
namespace halverd {

// The six dictionaries of the store, in the order of the station file's
// sections as the wizard keeps them.
enum class Dict { WIZARDDEFS, PROFILERDEFS, LABVIEWDEFS, METDEFS, MODBUSDEFS, GOESDEFS };

// The name of a dictionary as messages give it ("PROFILERDEFS").
std::string_view dictName(Dict dict);

// What a key's text holds. Each kind says how its text is read and written,
// through the number module (text/NumText.h), so that every page stores a
// kind of value in the same form.
namespace kind {
// A length in metres: a decimal, stored as its shortest round-trip text ("2.0").
struct Metres {
    using Value = double;
};
// A decimal in some other unit (a multiplier, a coefficient, ohms).
struct Decimal {
    using Value = double;
};
// A span of minutes: a whole number ("60").
struct Minutes {
    using Value = long long;
};
// A span of seconds: a whole number.
struct Seconds {
    using Value = long long;
};
// A whole number: a count, a code, a table row, flags ("3").
struct Whole {
    using Value = long long;
};
// A text kept as it stands (a file name, a mode, "True").
struct Text {
    using Value = std::string;
};
// A list joined by commas, kept as it stands ("1.5,3,6").
struct List {
    using Value = std::string;
};
}  // namespace kind

enum class KindId { Metres, Decimal, Minutes, Seconds, Whole, Text, List };

// A key of one dictionary whose value is of kind K.
template <class K>
struct Key {
    using Kind = K;
    std::string_view name;
    Dict dict;
    std::string_view fallback;  // the default; "" for a key without one
    bool hasDefault;

    std::string str() const { return std::string(name); }
};

// One row of the catalogue, for tables and tests.
struct KeyInfo {
    std::string_view name;
    Dict dict;
    KindId kind;
    std::string_view fallback;
    bool hasDefault;
};

namespace keys {
#define HALVERD_KEY(dictionary, keyName, keyKind, def)                                                                 \
    namespace dictionary {                                                                                             \
    inline constexpr Key<kind::keyKind> keyName{#keyName, dictionaryOf_##dictionary, def, true};                       \
    }
#define HALVERD_EXTRA_KEY(dictionary, keyName, keyKind)                                                                \
    namespace dictionary {                                                                                             \
    inline constexpr Key<kind::keyKind> keyName{#keyName, dictionaryOf_##dictionary, "", false};                       \
    }
inline constexpr Dict dictionaryOf_wizard = Dict::WIZARDDEFS;
inline constexpr Dict dictionaryOf_profiler = Dict::PROFILERDEFS;
inline constexpr Dict dictionaryOf_labview = Dict::LABVIEWDEFS;
inline constexpr Dict dictionaryOf_met = Dict::METDEFS;
inline constexpr Dict dictionaryOf_modbus = Dict::MODBUSDEFS;
inline constexpr Dict dictionaryOf_goes = Dict::GOESDEFS;
#include "store/StoreKeyList.h"
#undef HALVERD_KEY
#undef HALVERD_EXTRA_KEY
}  // namespace keys

// The number of keys in the catalogue.
inline constexpr std::size_t kKeyCount = 0
#define HALVERD_KEY(dictionary, keyName, keyKind, def) +1
#define HALVERD_EXTRA_KEY(dictionary, keyName, keyKind) +1
#include "store/StoreKeyList.h"
#undef HALVERD_KEY
#undef HALVERD_EXTRA_KEY
    ;

// Every key of the catalogue, in its order (within a dictionary, the order
// of the defaults and so of the station file).
const std::array<KeyInfo, kKeyCount>& keyCatalogue();

}  // namespace halverd
