#pragma once

namespace lookup {

// Search style of the lookup dialogs.
enum pgStyle {
    pgSingle = 0,      // no search panel: the user can only order, browse and pick
    pgWordSearch = 1,  // search panel shown and search commands enabled
};

}  // namespace lookup
