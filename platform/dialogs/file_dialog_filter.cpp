/*
 * Reads a caller's block of zero-ended strings two at a time into filter pairs, and replaces a
 * 1-based index outside those pairs with the first.
 */
#include "platform/dialogs/file_dialog_filter.h"

namespace platform {

std::vector<FileFilter> ParseFilterList(LPCSTR list) {
    std::vector<FileFilter> filters;
    if (list == nullptr) return filters;
    const char* at = list;
    while (*at != '\0') {
        FileFilter filter;
        filter.description = at;
        at += filter.description.size() + 1;
        // An empty pattern string ends the whole list, even when more pairs follow it.
        if (*at == '\0') break;
        filter.patterns = at;
        at += filter.patterns.size() + 1;
        filters.push_back(filter);
    }
    return filters;
}

DWORD ValidFilterIndex(DWORD index, size_t count) {
    if (count == 0) return 0;
    if (index < 1 || index > count) return 1;
    return index;
}

}  // namespace platform
