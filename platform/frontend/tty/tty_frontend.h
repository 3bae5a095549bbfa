// The terminal front end: the cell grid shown through ncursesw, input read
// from the terminal and decoded here, the terminal put back on every ending.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/frontend/cell_frontend.h"
#include "platform/frontend/tty/tty_color.h"
#include "platform/frontend/tty/tty_input_decoder.h"

struct screen;  // ncurses' SCREEN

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
    void PutCell(int col, int row, const Cell& cell);
    int PairFor(COLORREF fg, COLORREF bg);
    void ReadInput();
    void TerminalLost();

    struct ::screen* screen = nullptr;
    bool started = false;
    bool terminalLost = false;  // input ended or failed: the session ends as by SIGHUP
    ColorDepth depth = ColorDepth::Mono;
    int pairLimit = 0;
    bool pairsReset = false;
    std::unordered_map<uint64_t, int> pairs;

    std::vector<Cell> shown;  // what the terminal shows, as last pushed
    bool redrawAll = true;
    std::vector<RECT> lastShadows;
    bool lastBusy = false;
    int cursorShown = -1;  // -1 unknown, 0 hidden, 1 shown

    TtyInputDecoder decoder;
    uint32_t lastInputAt = 0;
};

}  // namespace platform
