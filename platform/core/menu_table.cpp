/*
 * Keeps all menus in one table and answers the menu calls from it. An HMENU is an index into that
 * table, and a pop-up item holds the index of another menu, so a bar is a tree of entries.
 * Registered templates are flat lists copied under their names, which LoadMenu expands into new
 * menus through Build. Calls that take an item id or position share FindItem, so reading and
 * changing an item follow the same lookup. NewMenu can move the table's storage, so a Menu pointer
 * must be fetched again after it.
 */
#include "platform/core/menu_table.h"

#include <cctype>
#include <cstring>
#include <map>
#include <strings.h>

#include "platform/core/core.h"
#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"

namespace platform {

namespace {
// Slot 0 is a dead entry, so handle 0 can mean "no menu".
std::vector<Menu>& Menus() {
    static std::vector<Menu> menus(1);
    return menus;
}

// Each item's text pointer refers into texts, so a plain copy of this struct would still point at
// the original's strings.
struct MenuTemplate {
    std::vector<MENUITEMTEMPLATE> items;
    std::vector<std::string> texts;  // owned copies of the item texts
};

// Menu resources are the executable's: they outlive every platform restart.
std::map<std::string, MenuTemplate>& MenuResources() {
    static std::map<std::string, MenuTemplate> resources;
    return resources;
}


// Builds one level of a template into a menu; returns the index after it.
size_t Build(HMENU menu, const std::vector<MENUITEMTEMPLATE>& items, size_t i) {
    // MF_END closes a level, and a pop-up's items follow it directly. For File (pop-up), Open,
    // Exit (end), Help (end), the inner call takes 1 and 2 and returns 3; Help then ends the bar
    // and 4 is returned.
    while (i < items.size()) {
        const MENUITEMTEMPLATE& t = items[i++];
        MenuItem item;
        item.text = t.text ? t.text : "";
        item.id = t.id;
        // Only the grey bits are state; MF_POPUP and MF_END just describe the template's shape.
        item.state = t.flags & (MF_GRAYED | MF_DISABLED);
        if (t.flags & MF_POPUP) {
            item.popup = NewMenu();
            i = Build(item.popup, items, i);
        }
        // Looked up only now, because NewMenu in the recursion may have moved the table.
        GetMenuPtr(menu)->items.push_back(item);
        if (t.flags & MF_END) break;
    }
    return i;
}

// A position counts in this menu alone. An id is searched depth first through the pop-ups, the
// first match winning, and a pop-up entry itself never matches by id.
MenuItem* FindItem(HMENU menu, UINT id, UINT flags) {
    Menu* m = GetMenuPtr(menu);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) return id < m->items.size() ? &m->items[id] : nullptr;
    for (MenuItem& item : m->items) {
        if (!item.popup && item.id == id) return &item;
        if (item.popup)
            if (MenuItem* found = FindItem(item.popup, id, flags)) return found;
    }
    return nullptr;
}
}  // namespace

Menu* GetMenuPtr(HMENU menu) {
    auto& menus = Menus();
    if (menu == 0 || menu >= menus.size() || !menus[menu].alive) return nullptr;
    return &menus[menu];
}

HMENU NewMenu() {
    auto& menus = Menus();
    // The highest handle given out is 0xFFFE; after that the result is 0.
    if (menus.size() >= 0xFFFF) return 0;
    menus.emplace_back();
    menus.back().alive = true;
    return (HMENU)(menus.size() - 1);
}

// Every handle given out before becomes invalid; registered templates stay.
void ResetMenus() { Menus().assign(1, Menu{}); }

bool ItemEnabled(const MenuItem& item) { return !(item.state & (MF_GRAYED | MF_DISABLED)); }

// "&&" is a literal ampersand and is skipped: "A && &Bc" gives 'b'. A lone '&' at the end marks
// nothing.
char Mnemonic(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return (char)tolower((unsigned char)text[i + 1]);
    }
    return 0;
}

// "&Close\tAlt+F4" becomes "Close", and "&&" becomes "&". A '&' at the very end is kept.
std::string Label(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t') break;
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace platform

using namespace platform;

// Copies the items and their texts, so the caller's array need not outlive the call. Registering a
// name again replaces its template, while menus already loaded keep their own texts.
BOOL RegisterMenuResource(LPCSTR name, const MENUITEMTEMPLATE* items, int count) {
    if (!name || !items || count <= 0) return FALSE;
    MenuTemplate t;
    t.texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        t.texts.push_back(items[i].text ? items[i].text : "");
        t.items.push_back(items[i]);
    }
    for (int i = 0; i < count; ++i) t.items[i].text = t.texts[i].c_str();
    MenuResources()[ResourceKey(name)] = std::move(t);
    // Texts moved with the vector's buffer; point the items at them again.
    MenuTemplate& stored = MenuResources()[ResourceKey(name)];
    for (int i = 0; i < count; ++i) stored.items[i].text = stored.texts[i].c_str();
    return TRUE;
}

// Each call builds a separate menu, so greying an item in one leaves the others alone.
HMENU LoadMenu(HINSTANCE, LPCSTR name) {
    auto it = MenuResources().find(ResourceKey(name));
    if (it == MenuResources().end()) return 0;
    HMENU menu = NewMenu();
    if (menu) Build(menu, it->second.items, 0);
    return menu;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    return w && IsTopLevel(*w) ? w->menu : 0;
}

HMENU GetSubMenu(HMENU menu, int pos) {
    Menu* m = GetMenuPtr(menu);
    if (!m || pos < 0 || pos >= (int)m->items.size()) return 0;
    return m->items[pos].popup;
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = GetMenuPtr(menu);
    return m ? (int)m->items.size() : -1;
}

// A missing item gives all bits set, so callers must test for that before testing single flags.
UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
    MenuItem* item = FindItem(menu, id, flags);
    if (!item) return (UINT)-1;
    return item->state | (item->popup ? MF_POPUP : 0);
}

// Copies the raw text with its '&' and '\t', cut to fit and always terminated: "&Close" into 5
// bytes gives "&Clo" and returns 4.
int GetMenuString(HMENU menu, UINT id, LPSTR buffer, int size, UINT flags) {
    MenuItem* item = FindItem(menu, id, flags);
    if (!item || !buffer || size <= 0) return 0;
    int n = std::min((int)item->text.size(), size - 1);
    memcpy(buffer, item->text.data(), n);
    buffer[n] = 0;
    return n;
}

UINT GetMenuItemID(HMENU menu, int pos) {
    Menu* m = GetMenuPtr(menu);
    if (!m || pos < 0 || pos >= (int)m->items.size() || m->items[pos].popup) return (UINT)-1;
    return m->items[pos].id;
}

// enable carries both the lookup mode and the new state; without a grey bit the item is enabled.
// Nothing is repainted here, so a change on the bar needs DrawMenuBar.
int EnableMenuItem(HMENU menu, UINT id, UINT enable) {
    MenuItem* item = FindItem(menu, id, enable & MF_BYPOSITION);
    if (!item) return -1;
    int previous = (int)(item->state & (MF_GRAYED | MF_DISABLED));
    item->state = enable & (MF_GRAYED | MF_DISABLED);
    return previous;
}

void DrawMenuBar(HWND hwnd) { InvalidateNonClient(hwnd); }

// Makes a new menu on each call from the window's present state. StartSystemMenu retires the one
// it got last time.
HMENU GetSystemMenu(HWND hwnd, BOOL) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return 0;
    // Move is grey where the window cannot move: maximised, or without a caption.
    const MENUITEMTEMPLATE items[] = {{(UINT)(WindowCanMove(hwnd) ? 0 : MF_GRAYED), SC_MOVE, "&Move"},
                                      {MF_END, SC_CLOSE, "&Close\tAlt+F4"}};
    HMENU menu = NewMenu();
    if (menu) Build(menu, std::vector<MENUITEMTEMPLATE>(items, items + 2), 0);
    return menu;
}
