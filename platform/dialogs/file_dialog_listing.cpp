/*
 * Lists directories, classifies paths and finds names on disk when their letter case may differ.
 * ResolvePathSpelling walks down from the root and asks FindEntryIgnoringCase for each part, which
 * tries the exact name before it scans the sorted result of ListDirectory. That order therefore
 * decides which of several names differing only in case is taken. Nothing is cached, so each call
 * reads the disk again.
 */
#include "platform/dialogs/file_dialog_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/dialogs/file_dialog_path.h"
#include "platform/kernel/safe_save.h"

namespace platform {

namespace {

// Unsigned bytes make the non-ASCII bytes of UTF-8 names sort after ASCII ones instead of as
// negative values.
unsigned char FoldCase(char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

// lstat looks at a link itself, so one whose target is gone still exists; KindOfPath needs this to
// tell it from a missing name.
bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        unsigned char x = FoldCase(a[i]), y = FoldCase(b[i]);
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // "README" and "Readme" fold alike; the byte comparison puts "README" first, whatever order
    // readdir returned them in.
    return a < b;
}

EntryKind KindOfPath(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return Exists(path) ? EntryKind::Other : EntryKind::Missing;
    if (S_ISREG(info.st_mode)) return EntryKind::File;
    if (S_ISDIR(info.st_mode)) return EntryKind::Directory;
    return EntryKind::Other;
}

bool ListDirectory(const std::string& dir, std::vector<DirectoryEntry>* entries) {
    entries->clear();
    DIR* stream = opendir(dir.c_str());
    if (stream == nullptr) return false;
    while (const dirent* entry = readdir(stream)) {
        std::string name = entry->d_name;
        // A save's temporary file is nothing the user made or should open.
        if (name == "." || name == ".." || IsSaveTempName(name)) continue;
        // An entry deleted since readdir returned it is still listed, with the kind Missing.
        entries->push_back({name, KindOfPath(JoinPath(dir, name))});
    }
    closedir(stream);
    std::sort(entries->begin(), entries->end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) {
                  return LessIgnoringCase(a.name, b.name);
              });
    return true;
}

std::string FindEntryIgnoringCase(const std::string& dir, const std::string& name) {
    if (Exists(JoinPath(dir, name))) return name;
    std::vector<DirectoryEntry> entries;
    // The result can be ignored: an unreadable directory leaves entries empty, and the search ends
    // with "".
    ListDirectory(dir, &entries);
    for (const DirectoryEntry& entry : entries)
        if (EqualsIgnoringCase(entry.name, name)) return entry.name;
    return "";
}

std::string ResolvePathSpelling(const std::string& path) {
    std::string resolved = "/";
    size_t start = 1;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string name = path.substr(start, end - start);
        std::string found = FindEntryIgnoringCase(resolved, name);
        // With only "/home" on disk, "/Home/New/x" becomes "/home/New/x". An empty part would also
        // end the walk here, which is why the path must come in normalised.
        if (found.empty()) return JoinPath(resolved, path.substr(start));
        resolved = JoinPath(resolved, found);
        start = end + 1;
    }
    return resolved;
}

}  // namespace platform
