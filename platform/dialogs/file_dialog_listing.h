// What the open and save dialogs read from the disk: the entries of a
// directory, what kind of thing a path names, and names looked up the way the
// dialogs' file system does, ignoring letter case when the exact name is not there.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class EntryKind {
    Missing,    // nothing by that name
    File,       // a regular file, or a link to one
    Directory,  // a directory, or a link to one
    Other,      // a device, FIFO, socket or a link that leads nowhere
};

struct DirectoryEntry {
    std::string name;
    EntryKind kind;
};

// ASCII letters compared without case; every other byte as itself.
bool EqualsIgnoringCase(const std::string& a, const std::string& b);
// Order for lists: ignoring case first, then by bytes so the order is total.
bool LessIgnoringCase(const std::string& a, const std::string& b);

EntryKind KindOfPath(const std::string& path);

// The entries of dir without ".", ".." and the temporary files of saves, in LessIgnoringCase order. False
// (and no entries) when the directory cannot be read.
bool ListDirectory(const std::string& dir, std::vector<DirectoryEntry>* entries);

// name as it is spelled in dir: name itself when that exists, else the first
// entry (in list order) equal to it ignoring case, else "" when there is none.
std::string FindEntryIgnoringCase(const std::string& dir, const std::string& name);

// An absolute, normalised path with each existing part spelled as it is on
// disk (see FindEntryIgnoringCase); from the first missing part on, the rest
// stays as given.
std::string ResolvePathSpelling(const std::string& path);

}  // namespace platform
