/*
 * Defines the shared program state and gives it its starting colours before WinMain runs, through
 * a static object's constructor.
 */
#include "shell/program_state.h"

#include <cstring>

ProgramState ps = {};

namespace {
struct InitialColours {
    InitialColours() { ResetProgramState(); }
} initialColours;
}  // namespace

void ResetProgramState() {
    memset(&ps, 0, sizeof ps);
    ps.rgbText = 0x02000000;        // palette-relative black
    ps.rgbBackground = 0x00FFFFFF;  // white
}
