// Path text for the open and save dialogs: joining a typed name to the current
// directory, taking "." and ".." out, splitting off the name, and whether a
// path fits the caller's buffer. Pure text work; nothing here asks the disk.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

bool IsAbsolutePath(const std::string& path);

// name when it is absolute, else dir and name with one separator between.
std::string JoinPath(const std::string& dir, const std::string& name);

// An absolute path with repeated separators, "." and ".." taken out by the text
// alone (".." above the root stays at the root); no separator at the end
// except for the root itself, "/".
std::string NormalisePath(const std::string& absolutePath);

// The directory part (the root for "/name") and the last name of an absolute,
// normalised path. The root itself has the name "".
std::string DirectoryPart(const std::string& path);
std::string NamePart(const std::string& path);

// Offsets into path of its last name, and of that name's extension: the
// character after the name's last '.', or the path's end when the name has no
// extension (no '.', or only a leading one as in ".profile").
size_t NameOffset(const std::string& path);
size_t ExtensionOffset(const std::string& path);

// Whether a text of this length and its terminating zero fit a buffer of
// bufferSize characters: at most bufferSize - 1 characters do.
bool FitsBuffer(size_t length, size_t bufferSize);

// The path shortened for a line of about maxLength bytes: leading directories
// are replaced by "..." and cut only at separators, so no character is split.
// The last name is always shown whole.
std::string ShortenPathForDisplay(const std::string& path, size_t maxLength);

}  // namespace platform
