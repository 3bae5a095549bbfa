// File name patterns of the open and save dialogs: '*' stands for any run of
// characters, '?' for one character, and letter case never matters, since the
// file system these dialogs present ignores it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// True when the text holds a '*' or '?', so it is a pattern and not a name.
bool HasWildcard(const std::string& text);

// One pattern against one name. ASCII letters match either case; a UTF-8
// sequence is one character for '?', and so is each byte that is not valid UTF-8.
// A pattern ending in ".*" also matches what its part before ".*" matches, so
// "*.*" matches every name, with or without a dot, and "notes.*" matches "notes".
bool MatchesPattern(const std::string& name, const std::string& pattern);

// The patterns of a list such as "*.lsp;*.txt": split at ';', spaces around
// each pattern dropped, empty ones left out.
std::vector<std::string> SplitPatternList(const std::string& list);

// True when the name matches any pattern of the list; an empty list matches every name.
bool MatchesPatternList(const std::string& name, const std::string& list);

}  // namespace platform
