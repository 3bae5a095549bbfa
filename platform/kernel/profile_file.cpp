// The profile calls on real files. Every call reads the file afresh, so a
// change made by a write (or by hand) is seen by the next read at once.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api/platform.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/profile_text.h"
#include "platform/kernel/safe_save.h"

namespace {

using platform::ProfileText;

std::string_view Trimmed(const char* name) {
    std::string_view s(name);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A missing or unreadable file reads as an empty one.
ProfileText ReadProfile(const char* fileName) {
    std::string text;
    if (!fileName || !platform::ReadWholeFile(platform::ResolveNameIgnoringCase(fileName), &text))
        text.clear();
    return ProfileText(std::move(text));
}

// Names one after another, each ended by a zero byte, and one more zero byte
// after the last; cut to fit, when the list ends in two zero bytes.
int CopyNameList(const std::vector<std::string>& names, char* buffer, int size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    size_t limit = static_cast<size_t>(size) - 1;
    size_t used = 0;
    for (const std::string& name : names) {
        std::string_view shown(name.c_str());
        for (size_t i = 0; i <= shown.size(); ++i) {
            if (used == limit) {
                buffer[size - 2] = '\0';
                buffer[size - 1] = '\0';
                return size - 2;
            }
            buffer[used++] = i < shown.size() ? shown[i] : '\0';
        }
    }
    buffer[used] = '\0';
    return static_cast<int>(used);
}

// Decimal with an optional sign after leading blanks; what follows the digits
// does not count. False when there is no digit.
bool ParseInt(std::string_view text, int* result) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size() || text[i] < '0' || text[i] > '9') return false;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value <= INT_MAX) value = value * 10 + (text[i] - '0');
    if (negative) value = -value;
    *result = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    return true;
}

}  // namespace

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size,
                            LPCSTR fileName) {
    if (!buffer || size <= 0) return 0;
    ProfileText profile = ReadProfile(fileName);
    if (!section) return CopyNameList(profile.SectionNames(), buffer, size);
    if (!key) return CopyNameList(profile.KeyNames(Trimmed(section)), buffer, size);
    std::optional<std::string> value = profile.Find(Trimmed(section), Trimmed(key));
    // A zero byte in the file ends the value, as it would end the caller's string.
    std::string_view result = value ? std::string_view(value->c_str())
                                    : std::string_view(defaultText ? defaultText : "");
    size_t length = std::min(result.size(), static_cast<size_t>(size) - 1);
    result.copy(buffer, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

int GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
    if (!section || !key) return defaultValue;
    std::optional<std::string> value = ReadProfile(fileName).Find(Trimmed(section), Trimmed(key));
    int result = defaultValue;
    if (!value || !ParseInt(*value, &result)) return defaultValue;
    return result;
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (!section || !fileName || !*fileName) return FALSE;
    std::string_view sectionName = Trimmed(section);
    if (!ProfileText::IsWritableSection(sectionName)) return FALSE;
    if (key && !ProfileText::IsWritableKey(Trimmed(key))) return FALSE;
    if (key && value && !ProfileText::IsWritableValue(value)) return FALSE;

    std::string path = platform::ResolveNameIgnoringCase(fileName);
    std::string old;
    bool exists = platform::ReadWholeFile(path, &old);
    // A file that is there but cannot be read must not be replaced by our part of it.
    if (!exists && errno != ENOENT) return FALSE;
    ProfileText profile(old);
    if (!key)
        profile.DeleteSection(sectionName);
    else if (!value)
        profile.DeleteKey(sectionName, Trimmed(key));
    else
        profile.Set(sectionName, Trimmed(key), value);
    if (profile.Text() == old) return TRUE;  // nothing to change, nothing to create

    platform::SafeSave save;
    const std::string& text = profile.Text();
    if (!save.Begin(path) || save.Write(text.data(), text.size()) != text.size()) return FALSE;
    return save.Commit() ? TRUE : FALSE;
}
