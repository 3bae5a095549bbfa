// File handles behind OpenFile, _lread, _lwrite and _lclose.
#pragma once

namespace platform {

// Closes every open file handle, as the end of a task would; a save that was
// never closed is dropped and leaves the old file as it was.
void CloseAllFiles();

}  // namespace platform
