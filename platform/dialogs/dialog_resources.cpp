/*
 * Keeps dialog templates by name until the process ends. Registering makes a deep copy, points it
 * at its own strings and items, and files it in one map under ResourceKey(name); lookup builds the
 * same key and hands out a pointer into that copy. The pointer holds until the same key is
 * registered again, which replaces the copy.
 */
#include "platform/dialogs/dialog_resources.h"

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace platform {

namespace {

// A template copied whole, so the registration owes nothing to the caller's storage.
struct StoredDialog {
    DLGTEMPLATE tpl{};
    std::string caption;
    std::vector<DLGITEMTEMPLATE> items;
    std::vector<std::string> classNames;
    std::vector<std::string> texts;
};

// Resources are the executable's: registered at load, they outlive platform restarts.
std::map<std::string, std::unique_ptr<StoredDialog>>& Stored() {
    static std::map<std::string, std::unique_ptr<StoredDialog>> dialogs;
    return dialogs;
}

}  // namespace

const DLGTEMPLATE* FindDialogResource(LPCSTR name) {
    if (!name) return nullptr;
    auto it = Stored().find(ResourceKey(name));
    return it == Stored().end() ? nullptr : &it->second->tpl;
}

}  // namespace platform

BOOL RegisterDialogResource(LPCSTR name, const DLGTEMPLATE* tpl) {
    using platform::StoredDialog;
    if (!name || !tpl || (tpl->itemCount > 0 && !tpl->items)) return FALSE;
    auto stored = std::make_unique<StoredDialog>();
    stored->tpl = *tpl;
    stored->caption = tpl->caption ? tpl->caption : "";
    int count = tpl->itemCount > 0 ? tpl->itemCount : 0;
    stored->items.assign(tpl->items, tpl->items + count);
    for (const DLGITEMTEMPLATE& item : stored->items) {
        stored->classNames.push_back(item.className ? item.className : "STATIC");
        stored->texts.push_back(item.text ? item.text : "");
    }
    // The pointers are taken in a second pass because push_back can reallocate the vectors and
    // move the strings, leaving earlier c_str() results dangling.
    for (size_t i = 0; i < stored->items.size(); ++i) {
        stored->items[i].className = stored->classNames[i].c_str();
        stored->items[i].text = stored->texts[i].c_str();
    }
    stored->tpl.caption = stored->caption.c_str();
    stored->tpl.items = stored->items.empty() ? nullptr : stored->items.data();
    stored->tpl.itemCount = count;
    // Moving the unique_ptr leaves the StoredDialog at its address, so the pointers set above stay
    // good.
    platform::Stored()[platform::ResourceKey(name)] = std::move(stored);
    return TRUE;
}
