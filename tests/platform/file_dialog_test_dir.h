// A fresh directory for a file dialog test, removed with everything in it at
// the end; also the process's current directory while it lives.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace platform {

class FileDialogTestDir {
  public:
    FileDialogTestDir() {
        char templ[] = "/tmp/zp_fdlg_XXXXXX";
        const char* made = mkdtemp(templ);
        path_ = made ? made : "";
        // The physical path, as the dialogs read it back from the system.
        std::error_code ec;
        path_ = std::filesystem::canonical(path_, ec).string();
        oldDir_ = std::filesystem::current_path(ec).string();
        std::filesystem::current_path(path_, ec);
    }
    ~FileDialogTestDir() {
        std::error_code ec;
        std::filesystem::current_path(oldDir_, ec);
        // Unreadable directories made by a test would stop the removal.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 path_, std::filesystem::directory_options::skip_permission_denied, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec)) chmod(it->path().c_str(), 0755);
        chmod(path_.c_str(), 0755);
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    void File(const std::string& name, const std::string& content = "x") const {
        std::ofstream(*this / name, std::ios::binary) << content;
    }
    void Dir(const std::string& name) const { std::filesystem::create_directories(*this / name); }

  private:
    std::string path_;
    std::string oldDir_;
};

}  // namespace platform
