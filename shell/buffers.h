// The program's buffers, allocated once at start-up and kept for the whole run.
#pragma once

void AllocNameBuffers();
void AllocTextBuffers();
