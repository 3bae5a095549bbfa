// What tests may ask of the platform beyond the program's calls: failures on
// demand and counts of what the program did.
#pragma once

#include <string>
#include <vector>

namespace platform {
// Tests: make the next creation of a window of this class fail ("" to stop).
void FailWindowCreation(const char* className);
// Live GDI objects in the table (fonts and brushes a program made; stock
// objects and class brushes aside).
int LiveGdiObjects();
// DeleteObject calls on handles that were already deleted or never made.
int GdiBadDeletes();
// Calls of WinHelp so far, as "file|command|data".
std::vector<std::string>& WinHelpLog();
}  // namespace platform
