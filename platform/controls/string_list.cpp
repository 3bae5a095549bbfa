/*
 * Keeps a list of strings and one selected index in step: inserting or deleting an item shifts the
 * index so that it stays on the same string. Adding goes through Insert, which finds no place of
 * its own, so only Add keeps a sorted list in order. Both searches go once round the list and
 * ignore case.
 */
#include "platform/controls/string_list.h"

#include <algorithm>

#include "platform/controls/control_text.h"
#include "platform/text/utf8.h"

namespace platform {

int StringList::Add(const std::string& text) {
    if (!sorted) return Insert(-1, text);
    // Equal strings go after those already there: adding "B" to "a", "b", "c" gives index 2.
    auto it = std::upper_bound(items.begin(), items.end(), text,
                               [](const std::string& t, const Item& item) { return LessNoCase(t, item.text); });
    return Insert((int)(it - items.begin()), text);
}

int StringList::Insert(int index, const std::string& text) {
    if (index < 0) index = Count();
    if (index > Count()) return -1;
    items.insert(items.begin() + index, Item{text, 0});
    // index is 0 or more by now, so a selection of -1 is never shifted.
    if (selection >= index) ++selection;
    return index;
}

int StringList::Delete(int index) {
    if (!Valid(index)) return -1;
    items.erase(items.begin() + index);
    if (selection == index) selection = -1;
    else if (selection > index) --selection;
    return Count();
}

void StringList::Clear() {
    items.clear();
    selection = -1;
}

int StringList::Find(int after, const std::string& prefix, bool exact) const {
    int n = Count();
    if (n == 0) return -1;
    // An `after` out of range counts as -1. With three items and `after` 1 the order is 2, 0, 1,
    // so the item at `after` is tried last and can be found again.
    int start = (after < -1 || after >= n) ? -1 : after;
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        const std::string& t = items[(size_t)i].text;
        if (exact ? EqualsNoCase(t, prefix) : StartsWithNoCase(t, prefix)) return i;
    }
    return -1;
}

int StringList::FindByFirstChar(int after, uint32_t ch) const {
    int n = Count();
    if (n == 0) return -1;
    int start = (after < -1 || after >= n) ? -1 : after;
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        const std::string& t = items[(size_t)i].text;
        if (t.empty()) continue;
        // An item that starts with an invalid byte matches no typed character.
        const uint32_t first = DecodeCharAt(t, 0).codePoint;
        if (first != InvalidUtf8Byte && FoldMnemonic(first) == FoldMnemonic(ch)) return i;
    }
    return -1;
}

}  // namespace platform
