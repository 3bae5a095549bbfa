/*
 * Parses profile text into a table of lines and edits the text in place. The table holds byte
 * offsets into the text, not copies, so every edit ends with Split, which rebuilds it; offsets and
 * views taken before an edit must not be used after it. Lookups go from a section header to the
 * lines before the next header, and the first match wins. Names are compared without regard to
 * ASCII case.
 */
#include "platform/kernel/profile_text.h"

namespace platform {

namespace {

// '\r' is included because Split leaves one in the content when the last line has no '\n'.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

bool HasLineBreak(std::string_view s) {
    return s.find('\n') != std::string_view::npos || s.find('\r') != std::string_view::npos;
}

}  // namespace

ProfileText::ProfileText(std::string initial) : text(std::move(initial)) { Split(); }

// Lines that are blank, start with ';', or have no '=' or no name before it stay Kind::Other. For
// "  Color = red " at offset 0, the name is bytes 2 to 7 and the value 10 to 13, ends exclusive.
ProfileText::Line ProfileText::Classify(size_t begin, size_t end, size_t next) const {
    Line line;
    line.begin = begin;
    line.end = end;
    line.next = next;
    auto trim = [this](size_t* b, size_t* e) {
        while (*b < *e && IsBlank(text[*b])) ++*b;
        while (*e > *b && IsBlank(text[*e - 1])) --*e;
    };
    size_t p = begin;
    while (p < end && IsBlank(text[p])) ++p;
    if (p == end || text[p] == ';') return line;
    std::string_view content = std::string_view(text).substr(p, end - p);
    if (text[p] == '[') {
        // Text after the first ']' is ignored, and a header without one takes the rest of the line
        // as its name.
        size_t close = content.find(']');
        line.nameBegin = p + 1;
        line.nameEnd = close == std::string_view::npos ? end : p + close;
        trim(&line.nameBegin, &line.nameEnd);
        line.kind = Kind::Section;
        return line;
    }
    // The first '=' divides the line, so a value may itself contain '='.
    size_t equals = content.find('=');
    if (equals == std::string_view::npos) return line;
    equals += p;
    line.nameBegin = p;
    line.nameEnd = equals;
    trim(&line.nameBegin, &line.nameEnd);
    if (line.nameBegin == line.nameEnd) return line;
    line.valueBegin = equals + 1;
    line.valueEnd = end;
    trim(&line.valueBegin, &line.valueEnd);
    line.kind = Kind::Key;
    return line;
}

void ProfileText::Split() {
    lines.clear();
    size_t begin = 0;
    while (begin < text.size()) {
        size_t newline = text.find('\n', begin);
        size_t end = newline == std::string::npos ? text.size() : newline;
        // next equals end only for a last line without a newline; Set relies on this to spot an
        // unfinished line.
        size_t next = newline == std::string::npos ? text.size() : newline + 1;
        if (newline != std::string::npos && end > begin && text[end - 1] == '\r') --end;
        lines.push_back(Classify(begin, end, next));
        begin = next;
    }
}

std::string_view ProfileText::Name(const Line& line) const {
    return std::string_view(text).substr(line.nameBegin, line.nameEnd - line.nameBegin);
}

std::string_view ProfileText::Value(const Line& line) const {
    return std::string_view(text).substr(line.valueBegin, line.valueEnd - line.valueBegin);
}

// Callers must compare the result with lines.size() before using it as an index.
size_t ProfileText::FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Kind::Section && SameName(Name(lines[i]), section)) return i;
    return lines.size();
}

size_t ProfileText::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != Kind::Section) ++i;
    return i;
}

size_t ProfileText::FindKey(size_t header, std::string_view key) const {
    size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines[i].kind == Kind::Key && SameName(Name(lines[i]), key)) return i;
    // Not the section's end, which could be the index of a real header.
    return lines.size();
}

// The first line break decides the style for added lines; text without one gets "\n".
std::string_view ProfileText::NewLine() const {
    size_t newline = text.find('\n');
    if (newline != std::string::npos && newline > 0 && text[newline - 1] == '\r') return "\r\n";
    return "\n";
}

std::optional<std::string> ProfileText::Find(std::string_view section, std::string_view key) const {
    size_t header = FindSection(section);
    if (header == lines.size()) return std::nullopt;
    size_t line = FindKey(header, key);
    if (line == lines.size()) return std::nullopt;
    return std::string(Value(lines[line]));
}

std::vector<std::string> ProfileText::SectionNames() const {
    std::vector<std::string> names;
    // Repeated sections are listed each time they occur, though lookups reach only the first.
    for (const Line& line : lines)
        if (line.kind == Kind::Section) names.emplace_back(Name(line));
    return names;
}

std::vector<std::string> ProfileText::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    size_t header = FindSection(section);
    if (header == lines.size()) return names;
    size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines[i].kind == Kind::Key) names.emplace_back(Name(lines[i]));
    return names;
}

// Nothing is checked here: a line break in value would create extra lines, so
// WritePrivateProfileString asks the IsWritable functions first.
void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::string newline(NewLine());
    std::string entry = std::string(key) + "=" + std::string(value) + newline;
    size_t header = FindSection(section);
    if (header == lines.size()) {
        // Without this, the new header would be glued to an unfinished last line and not be read
        // as a header.
        if (!text.empty() && text.back() != '\n') text += newline;
        // Appended piece by piece: GCC 12 at -O3 warns falsely on "[" + a temporary.
        text += '[';
        text += section;
        text += ']';
        text += newline;
        text += entry;
        Split();
        return;
    }
    size_t found = FindKey(header, key);
    if (found != lines.size()) {
        // The replaced span runs to line.end, so blanks after the old value go too, while the line
        // ending stays: "key = old  " becomes "key = new".
        const Line& line = lines[found];
        // "key = old" keeps its spelling and spacing; only the value changes.
        text.replace(line.valueBegin, line.end - line.valueBegin, value);
        Split();
        return;
    }
    // A new key goes after the section's last key, before any trailing blanks or comments.
    size_t after = header;
    // A section without keys leaves after at the header, so the entry lands directly below it.
    size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines[i].kind == Kind::Key) after = i;
    size_t at = lines[after].next;
    // For "[a]\nx=1" and a new y=2, next and end are both 7; the newline goes in at 7 and the
    // entry at 8, giving "[a]\nx=1\ny=2\n".
    if (lines[after].next == lines[after].end) {
        text.insert(at, newline);
        at += newline.size();
    }
    text.insert(at, entry);
    Split();
}

// Removes one line with its line ending. If the section repeats the key, the next occurrence
// becomes the one Find returns.
void ProfileText::DeleteKey(std::string_view section, std::string_view key) {
    size_t header = FindSection(section);
    if (header == lines.size()) return;
    size_t found = FindKey(header, key);
    if (found == lines.size()) return;
    text.erase(lines[found].begin, lines[found].next - lines[found].begin);
    Split();
}

void ProfileText::DeleteSection(std::string_view section) {
    size_t header = FindSection(section);
    if (header == lines.size()) return;
    size_t end = SectionEnd(header);
    // Everything up to the next header goes, comments and blank lines included; a later section of
    // the same name stays and is found from then on.
    size_t stop = end == lines.size() ? text.size() : lines[end].begin;
    text.erase(lines[header].begin, stop - lines[header].begin);
    Split();
}

// Blanks around a name are not rejected although reading trims them, so callers trim first.
bool ProfileText::IsWritableSection(std::string_view section) {
    return !section.empty() && !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool ProfileText::IsWritableKey(std::string_view key) {
    // The empty test must come first, since key[0] is read below.
    return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
           key[0] != '[' && key[0] != ';';
}

// An empty value is accepted and reads back as empty, not as a missing key; outer blanks are lost
// when read.
bool ProfileText::IsWritableValue(std::string_view value) { return !HasLineBreak(value); }

}  // namespace platform
