// File handles behind OpenFile, _lread, _lwrite and _lclose.
#pragma once

namespace platform {

// Closes every open file handle, as the end of a task would; a save that was
// never closed is dropped and leaves the old file as it was. What was known
// of the files read and written is forgotten.
void CloseAllFiles();

}  // namespace platform
