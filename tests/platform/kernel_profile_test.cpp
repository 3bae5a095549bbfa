/*
 * Checks the private profile calls, which read and change single entries of INI text files. The
 * reading tests write a file byte by byte and compare the value, number or key list that comes
 * back; the writing tests compare the whole file afterwards, since a change may touch nothing but
 * its own entry. The later tests turn to the file system: letter case, links, permissions, special
 * files and a size limit. Tests use their own temporary directory, and those that need other
 * rights or limits run in a child process, which reports its problems as text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <cstring>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "tests/platform/kernel_test_files.h"

namespace {

using namespace std::string_literals;
using kerneltest::ChildOptions;
using kerneltest::Exists;
using kerneltest::ModeOf;
using kerneltest::Problems;
using kerneltest::ReadBytes;
using kerneltest::RunInChild;
using kerneltest::TempDir;
using kerneltest::WriteBytes;

const char* const missing = nullptr;  // a case whose file does not exist

// Reads one value and checks that the returned count equals the length of the text up to its first
// zero byte. It therefore suits single values but not key lists, which hold zero bytes between the
// names.
std::string ReadString(const std::string& file, const char* section, const char* key,
                       const char* defaultText = "dflt", int size = 256) {
    std::vector<char> buffer(static_cast<size_t>(size) + 8, '#');
    int n = GetPrivateProfileString(section, key, defaultText, buffer.data(), size, file.c_str());
    std::string result(buffer.data());
    EXPECT_EQ(n, static_cast<int>(result.size()));
    return result;
}

struct ReadCase {
    const char* what;
    // A std::string rather than a char pointer, so that a case can hold zero bytes and an empty
    // file stays different from no file.
    std::optional<std::string> text;  // none: no file at all
    const char* section;
    const char* key;
    std::string expected;
};

// A result of "dflt" means that nothing was found. An entry that exists with no value must give an
// empty text instead, so the two outcomes can be told apart.
TEST(ProfileRead, FindsTheValueOrGivesTheDefault) {
    const std::string longLine(100000, 'x');
    // The section must still be found behind a line of 100000 characters, which rules out reading
    // lines through a small fixed buffer.
    const std::string junkFirst = longLine + "\n[A]\nk=v\n";
    const std::string longValue = "[A]\nk=" + longLine + "\n";
    // The s suffix keeps the bytes after a zero byte: "[A]\nk=ab\0cd\n"s has 12 bytes, whereas a
    // plain literal would be taken to end after 8. In the last case ReadString's buffer of 256
    // leaves room for 255 characters and the terminator.
    const std::vector<ReadCase> cases = {
        {"no file", std::nullopt, "FONT", "Name", "dflt"},
        {"plain", "[FONT]\nName=Courier\nSize=9\n", "FONT", "Name", "Courier"},
        {"names ignore case", "[font]\nNAME=Courier\n", "Font", "name", "Courier"},
        {"blanks trimmed", "  [ FONT ]  \n\t Name \t=  Courier New \t\n", " FONT", "Name ", "Courier New"},
        {"absent section", "[File]\nfilter=2\n", "FONT", "filter", "dflt"},
        {"absent key", "[FONT]\nName=Courier\n", "FONT", "Size", "dflt"},
        {"key of another section", "[A]\nk=1\n[B]\nj=2\n", "B", "k", "dflt"},
        {"key before any section", "k=1\n[A]\nj=2\n", "A", "k", "dflt"},
        {"comment is no key", "[A]\n;k=1\nk=2\n", "A", "k", "2"},
        {"empty value is no default", "[A]\nk=\n", "A", "k", ""},
        {"equals sign in the value", "[A]\nk=a=b\n", "A", "k", "a=b"},
        {"first of duplicate keys", "[A]\nk=1\nk=2\n", "A", "k", "1"},
        {"first of duplicate sections", "[A]\nk=1\n[B]\n[A]\nk=2\n", "A", "k", "1"},
        {"only the first duplicate section counts", "[A]\nk=1\n[A]\nj=2\n", "A", "j", "dflt"},
        {"no trailing newline", "[A]\nk=v", "A", "k", "v"},
        {"CR LF lines", "[A]\r\nk=v\r\nj=w\r\n", "A", "k", "v"},
        {"header without bracket", "[A\nk=v\n", "A", "k", "v"},
        {"high and control bytes", "[A]\nk=\x01\xff\x80z\n", "A", "k", "\x01\xff\x80z"},
        {"zero byte ends a value", "[A]\nk=ab\0cd\n"s, "A", "k", "ab"},
        {"zero bytes elsewhere", "\0\0\xfe\n[A]\nk=v\n"s, "A", "k", "v"},
        {"empty file", "", "A", "k", "dflt"},
        {"long junk line first", junkFirst, "A", "k", "v"},
        {"long value cut to the buffer", longValue, "A", "k", std::string(255, 'x')},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string file = dir / "ZPD.INI";
        if (c.text) WriteBytes(file, *c.text);
        EXPECT_EQ(ReadString(file, c.section, c.key), c.expected);
    }
}

// The size given includes the terminator, while the returned count does not. With size 4,
// "Courier" becomes "Cou", the count is 3 and the zero byte sits at index 3, so the '#' at index 4
// must survive. Size 1 has room for the terminator alone and gives 0.
TEST(ProfileRead, CopiesAtMostSizeMinusOneCharacters) {
    TempDir dir;
    std::string file = dir / "ZPD.INI";
    WriteBytes(file, "[FONT]\nName=Courier\n");
    struct Case {
        int size;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{1, ""}, {2, "C"}, {4, "Cou"}, {8, "Courier"}, {100, "Courier"}}) {
        SCOPED_TRACE(c.size);
        std::vector<char> buffer(static_cast<size_t>(c.size) + 4, '#');
        EXPECT_EQ(GetPrivateProfileString("FONT", "Name", "x", buffer.data(), c.size, file.c_str()),
                  static_cast<int>(c.expected.size()));
        EXPECT_EQ(std::string(buffer.data()), c.expected);
        EXPECT_EQ(buffer[static_cast<size_t>(c.size)], '#');  // nothing past the buffer
    }
    // The default is cut the same way; no buffer at all is no copy.
    EXPECT_EQ(ReadString(file, "FONT", "Size", "01000013", 5), "0100");
    EXPECT_EQ(GetPrivateProfileString("FONT", "Name", "x", nullptr, 10, file.c_str()), 0);
    // A null default counts as an empty text.
    EXPECT_EQ(ReadString(file, "FONT", "Size", nullptr), "");
}

TEST(ProfileRead, NullKeyListsTheKeysOfASection) {
    TempDir dir;
    std::string file = dir / "ZPD.INI";
    WriteBytes(file, "[FONT]\nName=Courier\nSize=9\n[File]\nfilter=1\n");
    char buffer[64];
    int n = GetPrivateProfileString("font", nullptr, "", buffer, sizeof buffer, file.c_str());
    // The count includes the zero byte after each name but not the one that closes the list: 5 for
    // Name and 5 for Size make 10, so 11 bytes are compared.
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(n) + 1), std::string("Name\0Size\0\0", 11));
    // Cut short, the list still ends in two zero bytes.
    n = GetPrivateProfileString("FONT", nullptr, "", buffer, 9, file.c_str());
    // A cut list gives the size minus 2, here 9 - 2 = 7: "Name", its zero byte and "Si", followed
    // by the two closing zero bytes.
    EXPECT_EQ(n, 7);
    EXPECT_EQ(std::string(buffer, 9), std::string("Name\0Si\0\0", 9));
}

struct IntCase {
    const char* what;
    const char* value;  // nullptr: the key is absent
    int expected;
};

// The default of 77 is expected wherever no digit follows the optional sign, so a result of 77
// can't be mistaken for a parsed number. Numbers out of range stop at INT_MAX or INT_MIN instead
// of wrapping, and a leading zero doesn't switch to octal.
TEST(ProfileRead, IntegersAreSignedDecimalOrTheDefault) {
    const std::vector<IntCase> cases = {
        {"plain", "9", 9},
        {"negative", "-12", -12},
        {"plus sign", "+7", 7},
        {"leading blanks and trailing junk", "42abc", 42},
        {"not a number", "abc", 77},
        {"sign without digits", "- 5", 77},
        {"empty", "", 77},
        {"absent", nullptr, 77},
        {"too big", "99999999999", INT_MAX},
        {"too small", "-99999999999", INT_MIN},
        {"hexadecimal text reads its leading digits", "01000013", 1000013},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string file = dir / "ZPD.INI";
        // The three blanks before the value put leading blanks into every case that has the key. A
        // null value leaves a section without keys.
        WriteBytes(file, c.value ? std::string("[FONT]\nSize=   ") + c.value + "\n" : "[FONT]\n");
        EXPECT_EQ(GetPrivateProfileInt("font", "SIZE", 77, file.c_str()), c.expected);
    }
    EXPECT_EQ(GetPrivateProfileInt("FONT", "Size", 9, "/nonexistent/dir/ZPD.INI"), 9);
}

struct WriteCase {
    const char* what;
    const char* before;  // nullptr: no file yet
    const char* section;
    const char* key;
    const char* value;   // nullptr: delete the key
    // The complete file, compared byte for byte, so a lost comment, blank line or line ending
    // shows up too.
    std::string after;
};

// A new key goes straight after the last key of its section, ahead of trailing comments and blank
// lines: Size=9 lands between "Name=A" and "; end of fonts". Added lines take the line ending
// already used in the file, and a last line without a newline gets one before anything is added
// after it. Replacing a value leaves the text up to it alone, so "NAME = old " becomes "NAME =
// new".
TEST(ProfileWrite, ChangesOneEntryAndKeepsTheRest) {
    const std::vector<WriteCase> cases = {
        {"creates the file", missing, "FONT", "Name", "Courier", "[FONT]\nName=Courier\n"},
        {"replaces a value, keeps all else",
         "; my settings\n[FONT]\nName=Fixedsys\nSize=9\n\n[File]\nfilter=2\n", "FONT", "Name", "Courier",
         "; my settings\n[FONT]\nName=Courier\nSize=9\n\n[File]\nfilter=2\n"},
        {"adds a key after the section's last key",
         "[FONT]\nName=A\n; end of fonts\n\n[File]\nfilter=1\n", "FONT", "Size", "9",
         "[FONT]\nName=A\nSize=9\n; end of fonts\n\n[File]\nfilter=1\n"},
        {"adds a key to an empty section", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\n[B]\n"},
        {"appends a section to a file without trailing newline", "[FONT]\nName=A", "File", "filter", "2",
         "[FONT]\nName=A\n[File]\nfilter=2\n"},
        {"adds a key after a last line without newline", "[A]\nk=1", "A", "j", "2", "[A]\nk=1\nj=2\n"},
        {"matches names ignoring case, keeps their spelling", "[font]\nNAME = old \n", "FONT", "name", "new",
         "[font]\nNAME = new\n"},
        {"trims the names given", "[A]\nk=1\n", " A\t", "\tk ", "2", "[A]\nk=2\n"},
        {"keeps CR LF lines", "[A]\r\nk=1\r\n", "A", "j", "2", "[A]\r\nk=1\r\nj=2\r\n"},
        {"new section in CR LF style", "[A]\r\nk=1\r\n", "B", "j", "2", "[A]\r\nk=1\r\n[B]\r\nj=2\r\n"},
        {"first of duplicate keys", "[A]\nk=1\nk=2\n", "A", "k", "3", "[A]\nk=3\nk=2\n"},
        {"first of duplicate sections", "[A]\nk=1\n[B]\n[A]\nk=2\n", "A", "k", "3",
         "[A]\nk=3\n[B]\n[A]\nk=2\n"},
        {"keeps binary bytes", "\xff\x01 junk\n[A]\nk=1\n\x80\x81\n", "A", "k", "2",
         "\xff\x01 junk\n[A]\nk=2\n\x80\x81\n"},
        {"empty value", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
        {"null value deletes the key", "[A]\nk=1\nj=2\n", "A", "k", nullptr, "[A]\nj=2\n"},
        {"deleting an absent key changes nothing", "[A]\nj=2", "A", "k", nullptr, "[A]\nj=2"},
        {"null key deletes the section", "[A]\nk=1\n[B]\nj=2\n", "A", nullptr, "x", "[B]\nj=2\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string file = dir / "ZPD.INI";
        if (c.before) WriteBytes(file, c.before);
        // Deleting a key that is not there also counts as success.
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, file.c_str()));
        EXPECT_EQ(ReadBytes(file), c.after);
        EXPECT_EQ(dir.Names(), std::set<std::string>{"ZPD.INI"});  // no temporary file left
    }
}

TEST(ProfileWrite, WhatIsWrittenReadsBack) {
    TempDir dir;
    std::string file = dir / "ZPD.INI";
    ASSERT_TRUE(WritePrivateProfileString("FONT", "Name", "Courier New", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("FONT", "Size", "-12", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("FONT", "Color", "01000000", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("File", "filter", "3", file.c_str()));
    // The second write to Color replaces the first where it stands, even though another section
    // has been added since. The final text therefore has one Color line, still third in its
    // section.
    ASSERT_TRUE(WritePrivateProfileString("FONT", "Color", "FF", file.c_str()));
    EXPECT_EQ(ReadString(file, "FONT", "Name"), "Courier New");
    EXPECT_EQ(GetPrivateProfileInt("FONT", "Size", 9, file.c_str()), -12);
    EXPECT_EQ(ReadString(file, "FONT", "Color"), "FF");
    EXPECT_EQ(GetPrivateProfileInt("File", "filter", 1, file.c_str()), 3);
    EXPECT_EQ(ReadBytes(file), "[FONT]\nName=Courier New\nSize=-12\nColor=FF\n[File]\nfilter=3\n");
}

// Where the file system tells letter case apart, ZPD.INI and zpd.ini are two names. The existing
// file has to be found and keep its spelling; otherwise the write would leave a second file beside
// it and the settings would be split.
TEST(ProfileWrite, FileNameIgnoresLetterCase) {
    TempDir dir;
    WriteBytes(dir / "zpd.ini", "[A]\nk=1\n");
    EXPECT_EQ(ReadString(dir / "ZPD.INI", "A", "k"), "1");
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "2", (dir / "ZPD.INI").c_str()));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"zpd.ini"});
    EXPECT_EQ(ReadBytes(dir / "zpd.ini"), "[A]\nk=2\n");
}

TEST(ProfileWrite, ReplacesTheFileWholeThroughARename) {
    TempDir dir;
    std::string file = dir / "ZPD.INI";
    WriteBytes(file, "[A]\nk=1\n");
    // A rename puts a new file in place of the old one, so the old mode has to be carried over.
    // 0640 is not what a new file usually gets, which makes a forgotten mode visible.
    chmod(file.c_str(), 0640);
    // A reader that opened the file before the write still sees the old text whole.
    int reader = open(file.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", file.c_str()));
    char old[16] = {};
    // The open descriptor stays with the replaced file, whose text is 8 bytes long. Had the file
    // been rewritten in place, k=2 would show up here.
    EXPECT_EQ(pread(reader, old, sizeof old, 0), 8);
    close(reader);
    EXPECT_STREQ(old, "[A]\nk=1\n");
    EXPECT_EQ(ReadBytes(file), "[A]\nk=2\n");
    EXPECT_EQ(ModeOf(file), 0640u);
}

// Renaming onto the link's own name would turn the link into an ordinary file and leave the target
// stale. The target is relative, so it counts from the directory that holds the link, not from the
// working directory.
TEST(ProfileWrite, ThroughASymbolicLinkWritesItsTarget) {
    TempDir dir;
    mkdir((dir / "real").c_str(), 0755);
    WriteBytes(dir / "real/settings.ini", "[A]\nk=1\n");
    ASSERT_EQ(symlink("real/settings.ini", (dir / "ZPD.INI").c_str()), 0);
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", (dir / "ZPD.INI").c_str()));
    // readlink adds no terminator; the zeroed array and the byte held back supply it.
    char link[64] = {};
    EXPECT_GT(readlink((dir / "ZPD.INI").c_str(), link, sizeof link - 1), 0);
    EXPECT_STREQ(link, "real/settings.ini");
    EXPECT_EQ(ReadBytes(dir / "real/settings.ini"), "[A]\nk=2\n");
}

TEST(ProfileWrite, RefusesWhatCannotBeWrittenAndLosesNothing) {
    TempDir dir;
    // A directory that bears the name of the file can be neither read as a profile nor replaced,
    // and its contents must stay.
    mkdir((dir / "ZPD.INI").c_str(), 0755);
    WriteBytes(dir / "ZPD.INI/inside", "kept");
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", (dir / "ZPD.INI").c_str()));
    EXPECT_EQ(ReadBytes(dir / "ZPD.INI/inside"), "kept");
    EXPECT_EQ(ReadString(dir / "ZPD.INI", "A", "k"), "dflt");

    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", (dir / "no/such/dir/ZPD.INI").c_str()));
    // A single name of 300 characters is over the usual limit of 255 on Linux file systems; the
    // path built below goes over the limit of 4096 for a whole path instead.
    std::string tooLong = dir.path + "/" + std::string(300, 'd') + "/ZPD.INI";
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", tooLong.c_str()));
    std::string deep = dir.path;
    while (deep.size() < 5000) deep += "/" + std::string(200, 'e');
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", (deep + "/ZPD.INI").c_str()));
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", ""));
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", nullptr));

    // Names and values that would read back as something else are refused.
    std::string file = dir / "good.ini";
    WriteBytes(file, "[A]\nk=1\n");
    // Written as given, these would change their meaning: key "k=j" with value "v" would read back
    // as key "k" with value "j=v", ";k" would become a comment and "[k]" a section header. A line
    // break in a value would start a new line, and a name of blanks is empty once trimmed.
    const char* const refused[][3] = {
        {"A", "k", "two\nlines"}, {"A", "k", "cr\r"}, {"A", "k=j", "v"}, {"A", "[k]", "v"},
        {"A", ";k", "v"},         {"A", "  ", "v"},   {"A]", "k", "v"},  {"", "k", "v"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r[0]) + "|" + r[1] + "|" + r[2]);
        EXPECT_FALSE(WritePrivateProfileString(r[0], r[1], r[2], file.c_str()));
    }
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", file.c_str()));
    EXPECT_EQ(ReadBytes(file), "[A]\nk=1\n");
    // The directory made at the start and good.ini are all that is left, so the refused writes
    // leave no temporary files either.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"ZPD.INI", "good.ini"}));
}

TEST(ProfileWrite, FifoOrDeviceIsNeitherReadNorWritten) {
    TempDir dir;
    std::string fifo = dir / "ZPD.INI";
    // A plain open for reading on a FIFO waits until a writer comes, so a reader that doesn't
    // check the kind of file would hang the test here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(ReadString(fifo, "A", "k"), "dflt");  // returns at once: nobody writes the FIFO
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", fifo.c_str()));
    // /dev/zero never ends, so reading it whole would not finish.
    EXPECT_EQ(ReadString("/dev/zero", "A", "k"), "dflt");
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", "/dev/null"));
}

// Root passes over permission bits, so the checks only mean something in a child that runs as an
// ordinary user. The files are made while the directory is still writable, and the directory is
// locked last.
TEST(ProfileWrite, ReadOnlyPlacesAsAnOrdinaryUser) {
    TempDir dir;
    // The child may be another user than the one who made the directory, and it has to create its
    // own entries there.
    chmod(dir.path.c_str(), 0777);
    std::string report = RunInChild({.ordinaryUser = true}, [&] {
        Problems p;
        std::string locked = dir / "locked";
        mkdir(locked.c_str(), 0755);
        // The backup of a file written in place goes to the user's cache.
        mkdir((dir / "cache").c_str(), 0755);
        setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        WriteBytes(locked + "/ZPD.INI", "; mine\n[A]\nk=1\n");
        WriteBytes(locked + "/RO.INI", "[A]\nk=1\n");
        WriteBytes(locked + "/SECRET.INI", "[A]\nk=1\n");
        chmod((locked + "/RO.INI").c_str(), 0444);
        // Mode 0200 allows writing but not reading. A writer that took the failed read for an
        // empty file would wipe out the existing entries.
        chmod((locked + "/SECRET.INI").c_str(), 0200);
        chmod(locked.c_str(), 0555);
        // No new file can come into being in a read-only directory.
        p.Check(!WritePrivateProfileString("A", "k", "2", (locked + "/NEW.INI").c_str()), "new file written");
        p.Check(!Exists(locked + "/NEW.INI"), "new file exists");
        // A read-only file is not replaced, and one that cannot be read is not rebuilt from nothing.
        p.Check(!WritePrivateProfileString("A", "k", "2", (locked + "/RO.INI").c_str()), "read-only written");
        p.Check(ReadBytes(locked + "/RO.INI") == "[A]\nk=1\n", "read-only file changed");
        p.Check(!WritePrivateProfileString("A", "j", "2", (locked + "/SECRET.INI").c_str()), "unreadable written");
        chmod(locked.c_str(), 0755);
        // The test itself needs read permission to see whether the text has survived.
        chmod((locked + "/SECRET.INI").c_str(), 0600);
        p.Check(ReadBytes(locked + "/SECRET.INI") == "[A]\nk=1\n", "unreadable file changed");
        // A writable file in a read-only directory is written in place.
        chmod(locked.c_str(), 0555);
        p.Check(WritePrivateProfileString("A", "j", "2", (locked + "/ZPD.INI").c_str()), "in place failed");
        p.Check(ReadBytes(locked + "/ZPD.INI") == "; mine\n[A]\nk=1\nj=2\n", "in place text wrong");
        // Entries can be removed from the directory only while it is writable, so it is unlocked
        // again for the cleanup.
        chmod(locked.c_str(), 0755);
        return p.Text();
    });
    // Checks made in the child reach the parent only through this text; it is empty when all of
    // them passed.
    EXPECT_EQ(report, "");
}

TEST(ProfileWrite, FullDiskLeavesTheOldFile) {
    TempDir dir;
    std::string file = dir / "ZPD.INI";
    // This is 7 + 4 + 2 + 200 + 1 = 214 bytes. With 400 characters as the value the file would
    // need 414 and break the limit of 256; adding "j=small" and its newline makes 222 and fits.
    const std::string old = "; kept\n[A]\nk=" + std::string(200, 'o') + "\n";
    WriteBytes(file, old);
    std::string report = RunInChild({.fileSizeLimit = 256}, [&] {
        Problems p;
        p.Check(!WritePrivateProfileString("A", "k", std::string(400, 'n').c_str(), file.c_str()),
                "write past the limit reported success");
        // The failed write must not get in the way of the next one, which starts from the old
        // text.
        p.Check(WritePrivateProfileString("A", "j", "small", file.c_str()), "small write failed");
        return p.Text();
    });
    EXPECT_EQ(report, "");
    // The value of k is still the old one in full, followed by the new key.
    EXPECT_EQ(ReadBytes(file), old + "j=small\n");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"ZPD.INI"});
}

}  // namespace
