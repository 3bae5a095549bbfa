// The terminal front end: the cell grid shown through our own writer on the
// terminal's terminfo description, input read from the terminal and decoded
// here, the terminal put back on every ending.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/frontend/cell_frontend.h"
#include "platform/frontend/tty/tty_color.h"
#include "platform/frontend/tty/tty_frame.h"
#include "platform/frontend/tty/tty_input_decoder.h"
#include "platform/frontend/tty/tty_screen_writer.h"

namespace platform {

class TtyFrontEnd : public CellFrontEnd {
  public:
    TtyFrontEnd();
    ~TtyFrontEnd() override;

    // Takes over the terminal (TerminalProblem() must have found none);
    // false with the reason when ncurses cannot start on it.
    bool Start(std::string* problem);
    // Gives the terminal back as it was; later calls do nothing.
    void Restore();

    void Present(const PresentInfo& info) override;
    bool NextEvent(InputEvent* event, int timeoutMs) override;
    uint32_t NowMs() override;
    void ClipboardChanged(const std::string& text) override;
    void Beep() override;
    [[noreturn]] void Exit(int status) override;
    [[noreturn]] void EndSession(int signal) override;

  private:
    void ApplySize(int cols, int rows);
    static TtyCapabilities ReadCapabilities();
    // Reads what input has come, waiting for it when none has.
    void ReadInput();
    // Waits for input in the read itself, until a key or a signal comes.
    void SleepInRead();
    void TerminalLost();

    bool started = false;
    bool terminalLost = false;  // input ended or failed: the session ends as by SIGHUP
    ColorDepth depth = ColorDepth::Mono;
    TtyScreenWriter writer;
    TtyFrame frame;
    std::string output;       // its bytes, kept to spare an allocation per frame

    TtyInputDecoder decoder;
    uint32_t lastInputAt = 0;
};

// The terminal front end, started, when this process has a usable terminal;
// null with the reason otherwise. Nothing is written or changed on failure
// before the reason is known. Destroying it gives the terminal back.
std::unique_ptr<FrontEnd> OpenTerminalFrontEnd(std::string* problem);

}  // namespace platform
