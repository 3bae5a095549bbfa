// The look in use: the current front end's.
#include "platform/look/look.h"

#include "platform/look/cell_look.h"

namespace platform {

const Look& CurrentLook() {
    if (FrontEnd* fe = CurrentFrontEnd()) return fe->ChromeLook();
    // Before a front end starts only the stock system font is asked for: the cell look's.
    static const CellLook before;
    return before;
}

}  // namespace platform
