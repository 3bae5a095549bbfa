// The text of a profile file: "[section]" lines, "key=value" lines, and
// everything else (comments, blank lines, junk) kept byte for byte, so that a
// change rewrites one line and leaves the rest of the file as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileText {
  public:
    explicit ProfileText(std::string text = {});

    const std::string& Text() const { return text; }

    // The trimmed value of the first such key in the first such section.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;

    // Replaces the first such key's value, or adds the key (and the section).
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void DeleteKey(std::string_view section, std::string_view key);
    void DeleteSection(std::string_view section);

    // Names and values that would not read back as written: line breaks, a
    // key holding '=' or looking like a section or comment, a section holding ']'.
    static bool IsWritableSection(std::string_view section);
    static bool IsWritableKey(std::string_view key);
    static bool IsWritableValue(std::string_view value);

  private:
    enum class Kind { Other, Section, Key };
    struct Line {
        size_t begin = 0;  // first byte
        size_t end = 0;    // end of the content, before "\r\n" or "\n"
        size_t next = 0;   // first byte of the next line
        Kind kind = Kind::Other;
        size_t nameBegin = 0, nameEnd = 0;    // trimmed section or key name
        size_t valueBegin = 0, valueEnd = 0;  // trimmed value of a key
    };

    void Split();
    Line Classify(size_t begin, size_t end, size_t next) const;
    std::string_view Name(const Line& line) const;
    std::string_view Value(const Line& line) const;
    // Index of the first matching section header, or lines.size().
    size_t FindSection(std::string_view section) const;
    size_t SectionEnd(size_t header) const;
    size_t FindKey(size_t header, std::string_view key) const;
    std::string_view NewLine() const;

    std::string text;
    std::vector<Line> lines;
};

}  // namespace platform
