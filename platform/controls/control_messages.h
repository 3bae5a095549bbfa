// Messages the platform's own controls and dialog manager exchange, from a
// range programs leave alone (below the registered messages, far above WM_USER).
#pragma once

#include "platform/api/platform.h"

namespace platform {

// A button does what a click on it does: check boxes toggle, radio buttons
// check, and the parent hears BN_CLICKED.
constexpr UINT BM_CLICK_PRIVATE = 0x7F00;

}  // namespace platform
