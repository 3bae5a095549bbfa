// The end of the session by a signal or a lost terminal: modified text is kept
// in a recovery file that never replaces another, its name left for the user.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <functional>

#include "program_test_support.h"

using namespace zptest;
using platform::Ending;
using platform::HeadlessSession;

namespace {

struct RecoveryCase {
    const char* name;
    std::function<void(const ScratchDir&)> prepare;  // runs in the program, before the ending
    std::string kept;                                 // the recovery file, "" for none
    std::string report;                               // the line on the standard error
};

TEST(SessionEnd, ModifiedTextIsKeptInARecoveryFile) {
    const RecoveryCase cases[] = {
        {"named file: beside it",
         [](const ScratchDir& d) { strcpy(ps.lpPath, (d / "f.lsp").c_str()); }, "f.lsp.save",
         "f.lsp.save"},
        {"a .save there already: the next free number",
         [](const ScratchDir& d) {
             WriteBytes(d / "f.lsp.save", "older copy");
             WriteBytes(d / "f.lsp.save.1", "older copy");
             strcpy(ps.lpPath, (d / "f.lsp").c_str());
         },
         "f.lsp.save.2", "f.lsp.save.2"},
        {"no name: the start-up directory", [](const ScratchDir&) {}, "zornpad.save", "zornpad.save"},
        {"the wildcard of a cancelled Open is no name",
         [](const ScratchDir&) { strcpy(ps.lpPath, "*.lsp"); }, "zornpad.save", "zornpad.save"},
        {"beside the file impossible: the start-up directory",
         [](const ScratchDir& d) { strcpy(ps.lpPath, (d / "gone/f.lsp").c_str()); }, "zornpad.save",
         "zornpad.save"},
        {"the start-up directory left by a file dialog",
         [](const ScratchDir& d) {
             mkdir((d / "elsewhere").c_str(), 0755);
             ASSERT_EQ(chdir((d / "elsewhere").c_str()), 0);
         },
         "zornpad.save", "zornpad.save"},
        {"unmodified: nothing", [](const ScratchDir&) { ps.fModified = 0; }, "", ""},
    };
    for (const RecoveryCase& c : cases) {
        for (int sig : {SIGTERM, SIGHUP}) {
            SCOPED_TRACE(testing::Message() << c.name << ", signal " << sig);
            ScratchDir dir;
            HeadlessSession s;
            s.Then([&] {
                SetEditorText("unsaved (text)");
                ps.fModified = 1;
                c.prepare(dir);
            });
            s.EndSession(sig);
            platform::RunResult r = s.Run("");
            EXPECT_EQ(r.ended, Ending::Signalled);
            EXPECT_EQ(r.status, sig);
            EXPECT_TRUE(Boxes().empty());  // nobody is asked
            if (c.kept.empty()) {
                EXPECT_TRUE(s.ExitReports().empty());
                EXPECT_FALSE(Exists(dir / "zornpad.save"));
            } else {
                EXPECT_EQ(ReadBytes(dir / c.kept), "unsaved (text)");
                ASSERT_EQ(s.ExitReports().size(), 1u);
                EXPECT_EQ(s.ExitReports()[0], "zornPAD: the unsaved text was kept in " + (dir / c.report));
            }
            if (Exists(dir / "f.lsp.save")) {
                EXPECT_EQ(ReadBytes(dir / "f.lsp.save"), c.kept == "f.lsp.save" ? "unsaved (text)" : "older copy");
            }
            ResetProgramState();
        }
    }
}

// The ending comes while a modal box or dialog runs its own loop.
TEST(SessionEnd, ComesThroughAnOpenMessageBoxOrDialog) {
    for (WPARAM opener : {(WPARAM)0, (WPARAM)IDM_ABOUT, (WPARAM)IDM_OPEN}) {
        SCOPED_TRACE(opener);
        ScratchDir dir;
        HeadlessSession s;
        s.Then([&] {
            SetEditorText("typed");
            ps.fModified = 1;
            if (opener == IDM_OPEN) Answer("MessageBox", IDNO);  // "Save edit ?", then the dialog stays
            if (opener) PostMessage(ps.hwndMain, WM_COMMAND, opener, 0);
            else PostMessage(ps.hwndMain, WM_CLOSE, 0, 0);  // "Save Edit ?" stays open
        });
        s.Then([] {});  // the box or dialog is up
        s.EndSession(SIGTERM);
        platform::RunResult r = s.Run("");
        EXPECT_EQ(r.ended, Ending::Signalled);
        EXPECT_EQ(ReadBytes(dir / "zornpad.save"), "typed");
        ResetProgramState();
        platform::ClearScripted();
    }
}

// What cannot be kept anywhere is said so.
TEST(SessionEnd, ATextThatCannotBeKeptIsReported) {
    ScratchDir dir;
    HeadlessSession s;
    s.Then([&] {
        SetEditorText("typed");
        ps.fModified = 1;
        strcpy(ps.szIniPath, (dir / "gone/ZPD.INI").c_str());
    });
    s.EndSession(SIGHUP);
    platform::RunResult r = s.Run("");
    EXPECT_EQ(r.ended, Ending::Signalled);
    ASSERT_EQ(s.ExitReports().size(), 1u);
    EXPECT_EQ(s.ExitReports()[0], "zornPAD: the unsaved text could not be kept");
}

}  // namespace
