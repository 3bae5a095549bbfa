// Writing a file so that its old contents survive every failure: the new text
// goes to a temporary file beside it that is renamed over the old one once it
// is safely on disk. Where the file must keep its identity (several hard links,
// another owner, a directory that takes no new file) it is written in place,
// with the space it needs reserved before any old byte is overwritten.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platform {

class SafeSave {
  public:
    SafeSave() = default;
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;
    ~SafeSave();  // an unfinished save is abandoned

    // Prepares a save to path (after symbolic links). False with errno set when
    // the target is no regular file or nothing can be written there.
    bool Begin(const std::string& path);
    // Takes count bytes and returns how many were accepted: fewer means failure.
    size_t Write(const void* data, size_t count);
    // Puts the new text in place. False, the old file untouched, on any failure.
    bool Commit();
    // Drops the new text; the old file stays as it was.
    void Abandon();

    bool WritesInPlace() const { return mode == Mode::InPlace; }

  private:
    enum class Mode { Idle, Replace, InPlace };

    bool BeginInPlace();
    bool Reserve();
    bool CommitReplace();
    bool CommitInPlace();
    bool FallBackInPlace();

    Mode mode = Mode::Idle;
    int fd = -1;
    bool failed = false;
    int error = 0;
    std::string target;      // the file that gets the text
    std::string tempPath;    // Replace: the file being written
    bool targetExists = false;
    struct stat oldStat {};
    // InPlace: the whole new text, and how far the file was grown to hold it.
    std::string pending;
    off_t oldSize = 0;
    off_t reserved = 0;
};

}  // namespace platform
