// The process entry's command-line text and its choice of front end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/entry/front_end_choice.h"
#include "platform/frontend/headless/headless.h"
#include "platform/frontend/tty/tty_frontend.h"

namespace platform {
namespace {

// The program name in argv[0] is left out, and an empty argument still gets its separator:
// {"zornpad", "", "x"} gives " x". No quoting is added, so "my file.lsp" as one argument reads the
// same as "my" and "file.lsp" given as two.
TEST(FrontEndChoice, ArgumentsAreJoinedBySingleSpaces) {
    struct Case {
        std::vector<const char*> argv;
        std::string expected;
    };
    const Case cases[] = {
        {{"zornpad"}, ""},
        {{"zornpad", "a.lsp"}, "a.lsp"},
        {{"zornpad", "my file.lsp"}, "my file.lsp"},
        {{"zornpad", "a", "b", "c"}, "a b c"},
        {{"zornpad", "", "x"}, " x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinCommandLine(static_cast<int>(c.argv.size()), c.argv.data()), c.expected) << c.expected;
}

// The log is shared by the three openers below and outlives each test, so a test that compares it
// must clear it first.
std::vector<std::string>& Tried() {
    static std::vector<std::string> tried;
    return tried;
}
std::unique_ptr<FrontEnd> NoDisplay(std::string* problem) {
    Tried().push_back("display");
    *problem = "no display";
    return nullptr;
}
std::unique_ptr<FrontEnd> NoTerminal(std::string* problem) {
    Tried().push_back("terminal");
    *problem = "standard input is not a terminal";
    return nullptr;
}
std::unique_ptr<FrontEnd> Opens(std::string* problem) {
    Tried().push_back("opens");
    problem->clear();
    return std::make_unique<HeadlessFrontEnd>(10, 5);
}

TEST(FrontEndChoice, TheFirstThatOpensIsTakenAndLaterOnesAreNotTried) {
    Tried().clear();
    // The text starts non-empty and NoDisplay then writes its own reason over it, so the empty
    // string expected below shows that success wipes the reasons of earlier failures.
    std::string problem = "stale";
    std::unique_ptr<FrontEnd> chosen = OpenFirstFrontEnd({NoDisplay, Opens, NoTerminal}, &problem);
    ASSERT_NE(chosen, nullptr);
    EXPECT_NE(dynamic_cast<HeadlessFrontEnd*>(chosen.get()), nullptr);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(Tried(), (std::vector<std::string>{"display", "opens"}));
}

TEST(FrontEndChoice, WhenNoneOpensTheLastReasonIsGiven) {
    Tried().clear();
    std::string problem;
    EXPECT_EQ(OpenFirstFrontEnd({NoDisplay, NoTerminal}, &problem), nullptr);
    EXPECT_EQ(problem, "standard input is not a terminal");
    EXPECT_EQ(Tried(), (std::vector<std::string>{"display", "terminal"}));
    EXPECT_EQ(OpenFirstFrontEnd({}, &problem), nullptr);
    EXPECT_FALSE(problem.empty());
}

TEST(FrontEndChoice, TheProgramTriesTheTerminal) {
    ASSERT_FALSE(FrontEndOpeners().empty());
    // Being last matters: when nothing opens, the last opener's reason is the one reported, so the
    // user learns why the terminal failed.
    EXPECT_EQ(FrontEndOpeners().back(), &OpenTerminalFrontEnd);
}

}  // namespace
}  // namespace platform
