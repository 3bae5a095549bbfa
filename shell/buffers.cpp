/*
 * Allocates the buffers that the shared program state points to, zero-filled so that each starts
 * out as an empty string; the sizes are bytes in a WORD.
 */
#include "shell/buffers.h"

#include <cstring>

#include "base/memory.h"
#include "base/program_state.h"

static LPSTR AllocCleared(WORD size) {
    LPSTR block = (LPSTR)CheckedAlloc(size);
    memset(block, 0, size);
    return block;
}

void AllocNameBuffers() {
    ps.lpFilter = AllocCleared(NAME_BUFFER_SIZE);
    ps.lpPath = AllocCleared(NAME_BUFFER_SIZE);
    ps.lpFileTitle = AllocCleared(NAME_BUFFER_SIZE);
}

void AllocTextBuffers() {
    ps.lpText = AllocCleared(TEXT_BUFFER_SIZE);
    ps.lpFindWhat = AllocCleared(FIND_BUFFER_SIZE);
    ps.lpReplaceWith = AllocCleared(FIND_BUFFER_SIZE);
}
