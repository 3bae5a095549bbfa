#include "base/program_state.h"

#include <cstring>

ProgramState ps;

// All zero but the two colours: palette-relative black text on white.
void ResetProgramState() {
    memset(&ps, 0, sizeof ps);
    ps.rgbText = 0x02000000;
    ps.rgbBackground = 0x00FFFFFF;
}

namespace {
struct InitialState {
    InitialState() { ResetProgramState(); }
} initialState;
}  // namespace
