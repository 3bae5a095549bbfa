// The caller's list of file types: pairs of a description and a pattern list,
// each ended by a zero byte, the whole list by one more zero byte:
// "Lisp source (*.lsp)\0*.lsp\0Any file (*.*)\0*.*\0\0".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/api/platform.h"

namespace platform {

struct FileFilter {
    std::string description;
    std::string patterns;  // one or more patterns separated by ';'
};

// The pairs of the list, read up to the empty description that ends it; a
// description without its pattern is left out. A null list has no pairs.
std::vector<FileFilter> ParseFilterList(LPCSTR list);

// A 1-based filter index made valid for count pairs: one outside 1..count is 1,
// and with no pairs at all it is 0.
DWORD ValidFilterIndex(DWORD index, size_t count);

}  // namespace platform
