#pragma once

#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <string>

// The GOES page's "Next >" without its window: what the page shows for the
// stored values, and the press that checks, stores and moves on. The page and
// `halverd regenerate` both run it.
namespace halverd::pagelogic {

// The fields of the page that a box can refuse, as the page maps them to
// its widgets.
enum class GOESField { Id, Window, Channel, Interval, Offset };

// The page's fields as shown, texts in the store's encoding.
struct GOESShown {
    std::string id;      // platform ID
    std::string window;  // seconds
    std::string channel;
    std::string baud;      // the baud menu's text: "300", "1200", or a rate of an edited station file
    std::string interval;  // "dd:hh:mm:ss"
    std::string offset;    // "hh:mm:ss"
    int dataType = 2;      // row of GOESDATATYPE
};

// What the page shows for the stored values: the ID as stored; the window and
// the channel as whole numbers, or as stored when they read as none (so that
// the engineer sees what to fix); the interval, offset and baud rate in the
// page's forms (goessetup::timeformat, convertbaud); the data format row.
GOESShown goesShown(const WizState& state);

// The platform ID is eight characters as the engineer sees them
// (storetext::seenCharacters), whatever they are.
bool goesIdAccepted(const std::string& id);

// "Next >": the six checks, every one of them run so that each failing check
// shows its own box; each of the first five stores its key as it passes. Only
// when all passed are the baud rate and the data format stored and the page
// after GOES returned.
NextPage goesNext(WizState& state, const GOESShown& shown, Boxes& boxes);

}  // namespace halverd::pagelogic
