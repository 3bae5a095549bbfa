// Real files for the kernel room's tests: a fresh directory per test, whole-file
// reads and writes, and a child process for what must not touch the test run
// (an ordinary user's rights, a file-size limit).
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace kerneltest {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zpkernel.XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempDir() {
        Unlock(path);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string operator/(const std::string& name) const { return path + "/" + name; }

    // Names in the directory, hidden ones (a left-over temporary file) too.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string path;

  private:
    // Directories a test made read-only must be opened up again to be removed.
    static void Unlock(const std::string& dir) {
        chmod(dir.c_str(), 0700);
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) Unlock(entry.path().string());
    }
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

inline mode_t ModeOf(const std::string& path) {
    struct stat st{};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

inline ino_t InodeOf(const std::string& path) {
    struct stat st{};
    stat(path.c_str(), &st);
    return st.st_ino;
}

struct ChildOptions {
    bool ordinaryUser = false;    // give up root's right to ignore permissions
    long fileSizeLimit = -1;      // bytes any file may grow to, SIGXFSZ ignored
};

// Runs body in a child process and returns what it reported: empty when all
// went well. The test's directory must let an ordinary user in (chmod 0777).
inline std::string RunInChild(const ChildOptions& options, const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(pipeEnds[0]);
        std::string report;
        if (options.ordinaryUser && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            report = "cannot become an ordinary user";
        if (options.fileSizeLimit >= 0) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) report = "cannot limit file size";
        }
        if (report.empty()) report = body();
        ssize_t ignored = write(pipeEnds[1], report.data(), report.size());
        (void)ignored;
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string report;
    char chunk[512];
    ssize_t n;
    while ((n = read(pipeEnds[0], chunk, sizeof chunk)) > 0) report.append(chunk, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child process died)";
    return report;
}

// Collects the failed checks of a child's body.
class Problems {
  public:
    void Check(bool ok, const std::string& what) {
        if (!ok) out << what << "; ";
    }
    std::string Text() const { return out.str(); }

  private:
    std::ostringstream out;
};

}  // namespace kerneltest
