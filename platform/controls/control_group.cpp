/*
 * Walks a parent's children in sibling order and cuts out the run around one control that the
 * WS_GROUP style bounds.
 */
#include "platform/controls/control_group.h"

#include <algorithm>
#include <strings.h>

namespace platform {

std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    return children;
}

std::vector<HWND> GroupMembers(HWND ctl) {
    std::vector<HWND> all = ChildWindows(GetParent(ctl));
    auto at = std::find(all.begin(), all.end(), ctl);
    if (at == all.end()) return {ctl};
    size_t i = (size_t)(at - all.begin());
    size_t first = i;
    while (first > 0 && !(GetWindowLong(all[first], GWL_STYLE) & WS_GROUP)) --first;
    // Starts after ctl, so its own WS_GROUP does not end the group. With the style on children 0
    // and 3, child 1 gives children 0 to 2.
    size_t last = i + 1;
    while (last < all.size() && !(GetWindowLong(all[last], GWL_STYLE) & WS_GROUP)) ++last;
    return std::vector<HWND>(all.begin() + (long)first, all.begin() + (long)last);
}

bool IsClass(HWND hwnd, const char* className) {
    char name[64];
    if (GetClassName(hwnd, name, sizeof name) <= 0) return false;
    return strcasecmp(name, className) == 0;
}

}  // namespace platform
