// Writing a file so that its old contents survive every failure: the new text
// goes to a temporary file beside it that is renamed over the old one once it
// is safely on disk, keeping the old file's mode, owner and extended
// attributes. Where the file must keep its identity (several hard links,
// another owner, a directory that takes no new file, attributes that cannot
// be copied) it is written in place, after a synced backup of its old bytes
// that puts them back after any failure and stays for the user after a kill.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <string>

namespace platform {

// The steps of a save where the system can fail.
enum class SaveStep {
    TempCreate, TempWrite, Attributes, TempSync, TempClose, Rename,
    BackupCreate, BackupCopy, BackupSync, InPlaceWrite, InPlaceTruncate, InPlaceSync, Restore,
};
// Tests: the error number a step meets instead of doing its work, 0 for none.
using SaveFaultHook = int (*)(SaveStep step);
void SetSaveFaultHook(SaveFaultHook hook);

// Whether a directory entry's name is one of the temporary files of a save.
bool IsSaveTempName(const std::string& name);
// The name a backup of path takes beside it (before any number that keeps it new).
std::string BackupNameBeside(const std::string& path);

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
    // Puts the new text in place. False, the old text kept, on any failure.
    bool Commit();
    // Drops the new text; the old file stays as it was.
    void Abandon();

    bool WritesInPlace() const { return mode == Mode::InPlace; }
    // The file the text went to (symbolic links followed).
    const std::string& Target() const { return target; }

  private:
    enum class Mode { Idle, Replace, InPlace };

    bool BeginInPlace();
    bool MakeBackup(int from);
    bool Reserve();
    bool CommitReplace();
    bool CommitInPlace();
    bool FallBackInPlace();
    bool RestoreFromBackup();
    void DropBackup();
    void RemoveOlderTemps() const;

    Mode mode = Mode::Idle;
    int fd = -1;
    bool failed = false;
    int error = 0;
    std::string target;      // the file that gets the text
    std::string tempPath;    // Replace: the file being written
    bool targetExists = false;
    struct stat oldStat {};
    timespec begun {};       // older temporary files of the same target are leftovers
    // InPlace: the whole new text, how far the file was grown to hold it, and
    // the copy of the old bytes.
    std::string pending;
    off_t oldSize = 0;
    off_t reserved = 0;
    std::string backupPath;
};

}  // namespace platform
