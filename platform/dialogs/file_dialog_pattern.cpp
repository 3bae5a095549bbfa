/*
 * Matches names against wildcard patterns by decoding both into case-folded characters and
 * comparing those. MatchesPatternList splits its list and tries the patterns in turn until
 * MatchesPattern accepts one. MatchesPattern runs the whole pattern first and retries without a
 * final ".*" only if that fails. No state is kept, so both texts are decoded again for each
 * comparison.
 */
#include "platform/dialogs/file_dialog_pattern.h"

#include <cstdint>

#include "platform/text/utf8.h"

namespace platform {

namespace {

// Invalid bytes become values beyond Unicode, so each still equals only itself.
constexpr uint32_t invalidByteBase = 0x110000;

std::vector<uint32_t> FoldedChars(const std::string& text) {
    std::vector<uint32_t> chars;
    chars.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = pos;
        uint32_t ch = DecodeUtf8(text.data(), text.size(), &pos);
        // The byte is read at start because pos has moved on by now; 0xFF becomes 0x1100FF, which
        // no valid character can equal.
        if (ch == InvalidUtf8Byte) ch = invalidByteBase + static_cast<unsigned char>(text[start]);
        if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
        chars.push_back(ch);
    }
    return chars;
}

// Only the last star is ever retried, because letting an earlier one take more could not help. For
// "abab" and "*ab", the pattern runs out after the first "ab"; the star then takes one and then
// two characters, and the second "ab" matches to the end.
bool MatchesChars(const std::vector<uint32_t>& name, const std::vector<uint32_t>& pattern) {
    size_t n = 0, p = 0;
    // Where the last '*' was, and the name position it has swallowed up to:
    // on a mismatch the star takes one more character and matching resumes.
    size_t starP = SIZE_MAX, starN = 0;
    while (n < name.size()) {
        // Tested before plain equality, so a '*' in the pattern stays a wildcard even when the
        // name has a '*' at that place.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starP != SIZE_MAX) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Anything left besides stars still needs a character, so "ab" does not match "ab?".
    return p == pattern.size();
}

}  // namespace

bool HasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    std::vector<uint32_t> foldedName = FoldedChars(name);
    std::vector<uint32_t> foldedPattern = FoldedChars(pattern);
    if (MatchesChars(foldedName, foldedPattern)) return true;
    size_t size = foldedPattern.size();
    if (size >= 2 && foldedPattern[size - 2] == '.' && foldedPattern[size - 1] == '*') {
        // ".*" alone shrinks to an empty pattern, which matches only an empty name, so "notes"
        // still fails it.
        foldedPattern.resize(size - 2);
        return MatchesChars(foldedName, foldedPattern);
    }
    return false;
}

std::vector<std::string> SplitPatternList(const std::string& list) {
    std::vector<std::string> patterns;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        size_t first = list.find_first_not_of(' ', start);
        // For a blank piece the search runs on to its ';' or beyond: in "*.a; ;*.b" the second
        // piece has first and end both 5 and is skipped. Passing this test also means end is above
        // 0, so end - 1 cannot wrap.
        if (first != std::string::npos && first < end) {
            size_t last = list.find_last_not_of(' ', end - 1);
            patterns.push_back(list.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return patterns;
}

bool MatchesPatternList(const std::string& name, const std::string& list) {
    std::vector<std::string> patterns = SplitPatternList(list);
    // A list of nothing but spaces and semicolons counts as empty too.
    if (patterns.empty()) return true;
    for (const std::string& pattern : patterns)
        if (MatchesPattern(name, pattern)) return true;
    return false;
}

}  // namespace platform
