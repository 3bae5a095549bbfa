/*
 * Drives OpenFile in a headless session and reads the message box log to see when it asks the user
 * to retry or cancel. Answers come either from a queue filled beforehand or from a key pressed
 * while the box is up. A box appears for a file missing from an existing directory, and not for
 * the other failures tried here.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/api/platform.h"
#include "platform/frontend/headless/headless.h"
#include "tests/platform/kernel_test_files.h"

namespace {

using kerneltest::TempDir;
using kerneltest::WriteBytes;

constexpr UINT readStyle = OF_READ | OF_CANCEL | OF_PROMPT;

// Must run before the OpenFile call whose box it answers; several answers are used in the order
// they were queued.
void Answer(int button) {
    platform::ScriptedAnswer answer;
    answer.result = button;
    platform::QueueScriptedAnswer("MessageBox", answer);
}

TEST(OpenFilePrompt, MissingFileAsksToRetryOrCancel) {
    platform::HeadlessSession session;
    TempDir dir;
    std::string missing = dir / "gone.lsp";
    Answer(IDRETRY);
    Answer(IDCANCEL);
    OFSTRUCT of;
    EXPECT_EQ(OpenFile(missing.c_str(), &of, readStyle), HFILE_ERROR);
    // 2 is the DOS error code for a file that was not found.
    EXPECT_EQ(of.nErrCode, 2);
    const auto& log = platform::MessageBoxLog();
    // Retry makes OpenFile look again, and as the file is still missing a second box follows;
    // Cancel ends the loop with HFILE_ERROR.
    ASSERT_EQ(log.size(), 2u);
    for (const platform::MessageBoxRecord& box : log) {
        EXPECT_EQ(box.caption, "File Error");
        EXPECT_EQ(box.style, UINT(MB_RETRYCANCEL | MB_ICONEXCLAMATION));
        EXPECT_NE(box.text.find("Cannot find file " + missing + "."), std::string::npos) << box.text;
    }
    EXPECT_EQ(log[0].answer, IDRETRY);
    EXPECT_EQ(log[1].answer, IDCANCEL);
}

TEST(OpenFilePrompt, RetryFindsAFileThatAppeared) {
    platform::HeadlessSession session;
    TempDir dir;
    std::string late = dir / "late.lsp";
    HFILE h = HFILE_ERROR;
    OFSTRUCT of;
    // The step runs later and writes through references, so h, of and late must outlive the pump.
    session.Then([&] { h = OpenFile(late.c_str(), &of, readStyle); });
    // While the box waits for an answer, the file comes; Enter takes the default, Retry.
    session.Then([&] { WriteBytes(late, "here"); });
    session.Key(VK_RETURN);
    session.Pump();
    ASSERT_NE(h, HFILE_ERROR);
    char text[8] = {};
    // Four bytes go into eight zeroed ones, so text stays terminated for the comparison below.
    EXPECT_EQ(_lread(h, text, sizeof text), 4u);
    EXPECT_STREQ(text, "here");
    EXPECT_EQ(_lclose(h), 0);
    ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog()[0].answer, IDRETRY);
}

TEST(OpenFilePrompt, NoBoxWithoutPromptOrForOtherFailures) {
    platform::HeadlessSession session;
    TempDir dir;
    OFSTRUCT of;
    EXPECT_EQ(OpenFile((dir / "gone.lsp").c_str(), &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(OpenFile((dir / "no/such.lsp").c_str(), &of, readStyle), HFILE_ERROR);  // no such directory
    EXPECT_EQ(OpenFile(dir.path.c_str(), &of, readStyle), HFILE_ERROR);                // a directory
    // Creating a file succeeds although it was missing before, so the prompt flags have nothing to
    // ask about.
    EXPECT_EQ(OpenFile((dir / "new.lsp").c_str(), &of, OF_WRITE | OF_CREATE | OF_CANCEL | OF_PROMPT) == HFILE_ERROR,
              false);
    EXPECT_TRUE(platform::MessageBoxLog().empty());
}

}  // namespace
