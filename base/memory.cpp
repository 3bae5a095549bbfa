#include "base/memory.h"

#include "base/program_state.h"

void* CheckedAlloc(WORD size) {
    void* block = FarAlloc(size);
    if (!block) {
        // Nothing can go on without the block: tell the user and end at once.
        MessageBox(ps.hwndMain, "Not enough memory !", "System", MB_ICONINFORMATION);
        ExitProgram(0);
    }
    return block;
}
