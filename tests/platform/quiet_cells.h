// A cell front end with nothing to show on and no input: for tests of drawing and measures.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/frontend/cell_frontend.h"

namespace platform {

class QuietCells : public CellFrontEnd {
  public:
    QuietCells(int cols, int rows) : CellFrontEnd(cols, rows) {}
    void Present(const PresentInfo&) override {}
    bool NextEvent(InputEvent*, int) override { return false; }
    uint32_t NowMs() override { return 0; }
    void ClipboardChanged(const std::string&) override {}
    void Beep() override {}
    [[noreturn]] void Exit(int) override { std::abort(); }
    [[noreturn]] void EndSession(int) override { std::abort(); }
};

}  // namespace platform
