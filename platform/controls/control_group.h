// Controls side by side in a parent: their order, and the groups WS_GROUP starts.
#pragma once

#include <vector>

#include "platform/api/platform.h"

namespace platform {

// The parent's children, in creation (tab) order.
std::vector<HWND> ChildWindows(HWND parent);

// The controls of ctl's group, in order: from the nearest control at or
// before ctl that has WS_GROUP up to the next control that has it.
std::vector<HWND> GroupMembers(HWND ctl);

// Whether a window is of a class, its name compared without regard to case.
bool IsClass(HWND hwnd, const char* className);

}  // namespace platform
