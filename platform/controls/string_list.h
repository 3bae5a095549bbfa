// The strings of a list box or combo box, with one selected item and a value
// a program may attach to each. Knows nothing of drawing.
#pragma once

#include <string>
#include <vector>

#include "platform/api/platform.h"

namespace platform {

class StringList {
  public:
    StringList() = default;
    explicit StringList(bool sorted) : sorted(sorted) {}

    int Count() const { return (int)items.size(); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const std::string& Text(int index) const { return items[(size_t)index].text; }
    LPARAM Data(int index) const { return items[(size_t)index].data; }
    void SetData(int index, LPARAM data) { items[(size_t)index].data = data; }

    // Where the string went: in order when sorted, else at the end.
    int Add(const std::string& text);
    // At index (-1: the end); -1 when index is beyond the end.
    int Insert(int index, const std::string& text);
    // Count left, or -1 for a bad index.
    int Delete(int index);
    void Clear();

    int Selection() const { return selection; }
    // -1 or a valid index; anything else leaves nothing selected.
    void Select(int index) { selection = Valid(index) ? index : -1; }

    // The first item after `after` (-1: from the start), going round, that
    // starts with prefix (or equals it when exact), ignoring case; -1 for none.
    int Find(int after, const std::string& prefix, bool exact) const;
    // The next item after `after`, going round, whose first character is ch (folded).
    int FindByFirstChar(int after, uint32_t ch) const;

  private:
    struct Item {
        std::string text;
        LPARAM data = 0;
    };
    std::vector<Item> items;
    bool sorted = false;
    int selection = -1;
};

}  // namespace platform
