// Menus as the core keeps them: a bar or pop-up is a list of items, an item
// either a command or a pop-up of its own.
#pragma once

#include <string>
#include <vector>

#include "platform/api/platform.h"

namespace platform {

struct MenuItem {
    std::string text;  // with '&' before the mnemonic and '\t' before a key name
    UINT id = 0;
    UINT state = 0;    // MF_GRAYED, MF_DISABLED
    HMENU popup = 0;
};

struct Menu {
    bool alive = false;
    std::vector<MenuItem> items;
};

Menu* GetMenuPtr(HMENU menu);
HMENU NewMenu();
bool ItemEnabled(const MenuItem& item);
// The item's mnemonic letter in lower case, 0 for none.
char Mnemonic(const std::string& text);
// The text as shown: '&' markers removed, the key name after '\t' dropped.
std::string Label(const std::string& text);

}  // namespace platform
