// Helpers for the program's tests: a scratch directory as the current
// directory, the editor's text and selection, commands posted to the main
// window, files read and written whole.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/scripted.h"
#include "platform/frontend/headless/headless.h"
#include "base/program_state.h"
#include "base/resource_ids.h"

namespace zptest {

// A fresh directory that is the current directory while the object lives.
class ScratchDir {
  public:
    // mkdtemp fills in the X's in place, so the pattern must be a writable array. If it fails,
    // path_ is empty and changing to it throws, which ends the test before it can write into the
    // wrong directory.
    ScratchDir() {
        char pattern[] = "/tmp/zornpad-test-XXXXXX";
        char* made = mkdtemp(pattern);
        path_ = made ? made : "";
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    // Goes back before deleting, so the process is not left in a removed directory; the error_code
    // overloads keep file system errors from throwing out of the destructor.
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::current_path(old_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
    std::filesystem::path old_;
};

// A file that cannot be opened gives an empty string, just as an empty file does; use Exists to
// tell them apart.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// The buffer has room for more than the 65535 that a WORD offset can reach; the result ends at the
// first NUL.
inline std::string EditorText() {
    std::vector<char> buffer(70000, 0);
    GetWindowText(ps.hwndEdit, buffer.data(), (int)buffer.size());
    return buffer.data();
}

inline void SetEditorText(const std::string& text) { SetWindowText(ps.hwndEdit, text.c_str()); }

inline std::string WindowTitle(HWND hwnd) {
    char buffer[512] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

struct Sel {
    WORD start;
    WORD end;
    bool operator==(const Sel&) const = default;
};
inline Sel Selection() {
    LRESULT r = SendMessage(ps.hwndEdit, EM_GETSEL, 0, 0);
    return Sel{LOWORD(r), HIWORD(r)};
}
// Both offsets travel in lParam, start in the low word and end in the high word: Select(0, 4)
// sends 0x00040000.
inline void Select(WORD start, WORD end) {
    SendMessage(ps.hwndEdit, EM_SETSEL, 0, MAKELONG(start, end));
}

inline bool MenuItemGrey(UINT id) {
    return (GetMenuState(GetMenu(ps.hwndMain), id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

// Posts a menu command; it is carried out before the next step runs.
inline void PostCommand(platform::HeadlessSession& s, WPARAM id) {
    // The id is captured by value because the step runs after this function has returned.
    s.Then([id] { PostMessage(ps.hwndMain, WM_COMMAND, id, 0); });
}

inline void Answer(const std::string& kind, int result, const std::string& text = "",
                   DWORD number = 0) {
    platform::ScriptedAnswer a;
    a.result = result;
    a.text = text;
    a.number = number;
    platform::QueueScriptedAnswer(kind, a);
}

inline std::vector<platform::MessageBoxRecord>& Boxes() { return platform::MessageBoxLog(); }

// The name is relative, so a test needs a live ScratchDir to read its own copy.
inline std::string IniText() { return ReadBytes("ZPD.INI"); }

// The non-empty lines of a text, without line-end characters.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the newline, so the carriage return goes first; otherwise a blank
        // CRLF line would count as non-empty. "a\r\n\r\nb" gives "a" and "b".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace zptest
