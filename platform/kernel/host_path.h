// How the kernel room finds files on the host: names that ignore letter case,
// full paths for the caller's record, and whole-file reads that never block.
#pragma once

#include <string>

#include "platform/api/platform.h"

namespace platform {

// The name to use for path: path itself when something exists there (or when
// looking it up fails for another reason than absence); otherwise an entry of
// the same directory whose name differs only in ASCII letter case.
std::string ResolveNameIgnoringCase(const std::string& path);

// The file a write through path lands in: symbolic links followed to their
// final target, which need not exist yet. False with errno set on a loop.
bool FollowLinks(const std::string& path, std::string* target);

// The directory part of path ("." for a bare name) and the last component.
std::string DirectoryOf(const std::string& path);
std::string BaseNameOf(const std::string& path);

// path made absolute against the current directory.
std::string FullPathOf(const std::string& path);

// Reads a regular file whole. Directories, devices, FIFOs and sockets are
// refused (errno EACCES) without waiting on them. False with errno set.
bool ReadWholeFile(const std::string& path, std::string* text);

// Opens path with flags plus O_NONBLOCK, O_NOCTTY and O_CLOEXEC and keeps it only
// when it is a regular file; the descriptor is then blocking again. -1 with errno.
int OpenRegularFile(const std::string& path, int flags);

// The error number an OFSTRUCT reports for an errno value met at path: 2 for a
// missing file, 3 for a missing directory, 5 for access denied, and so on.
WORD FileErrorCode(int error, const std::string& path);

}  // namespace platform
