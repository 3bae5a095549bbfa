// Allocation that either succeeds or ends the program.
#pragma once

#include "platform/api/platform.h"

void* CheckedAlloc(WORD size);
