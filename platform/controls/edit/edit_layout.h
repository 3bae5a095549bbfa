// Where the bytes of an EDIT control's line stand on screen: columns of the
// font's average character width, tabs every 8 columns, and what each
// character shows (control and invalid bytes as visible symbols).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

constexpr int kTabColumns = 8;

struct Glyph {
    size_t length;  // bytes of the text it stands for
    int columns;    // columns it takes where it stands
    char shown[4];  // what is drawn in its first column (UTF-8); a tab draws spaces
    size_t shownLength;
};

// How many bytes from pos (before end) take one column each and show as
// themselves: the printable ASCII run that starts there.
size_t PlainRun(std::string_view text, size_t pos, size_t end);

// The character at pos, standing at `column`. Line breaks are not glyphs in a
// multiline text; a single-line text shows them as symbols like other controls.
Glyph GlyphAt(std::string_view text, size_t pos, int column);

// The column at which pos stands, on a line that starts at lineStart.
int ColumnOf(std::string_view text, size_t lineStart, size_t pos);
// The column reached after bytes [from, to) that start at `column`.
int AdvanceColumn(std::string_view text, size_t from, size_t to, int column);
// From pos at *column, forward over whole characters that end at or before
// `target` (and before end); returns where it stopped, *column its column.
size_t SeekColumn(std::string_view text, size_t pos, size_t end, int* column, int target);

// The character boundary of [lineStart, lineEnd] nearest to column: a point
// in a character's left half gives its start, in its right half its end.
size_t PosAtColumn(std::string_view text, size_t lineStart, size_t lineEnd, int column);

// Appends what bytes [from, to), starting at `column`, show in columns
// [clipFrom, clipTo). Returns the column reached: the run's end, or the first
// column at or past clipTo. *drawnFrom gets the column where the appended text
// starts (clipFrom when the run starts left of it).
int RenderRun(std::string_view text, size_t from, size_t to, int column, int clipFrom, int clipTo,
              std::string* out, int* drawnFrom);

}  // namespace platform
