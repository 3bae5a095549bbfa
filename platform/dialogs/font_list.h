// The fixed-pitch type faces a font dialog offers: what the machine has
// installed, plus the names programs of this system expect to find.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Installed monospaced families and "Courier", "Fixedsys", "Terminal", sorted
// without regard to case, each name once. Read from the font configuration
// on the first call and kept.
const std::vector<std::string>& FixedPitchFaces();

// The same list built anew from a set of installed family names (for tests).
std::vector<std::string> MergeFixedPitchFaces(std::vector<std::string> installed);

}  // namespace platform
