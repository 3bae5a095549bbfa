/*
 * Plays scripted keys on an 80 by 24 headless screen and prints its rows to stderr between them,
 * to be read by eye. The tests here compare no screen contents themselves.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "platform/api/platform.h"
#include "platform/frontend/headless/headless.h"
#include "tests/platform/dialog_test_support.h"
namespace {
using namespace dlgtest;
void Dump(platform::HeadlessSession& s) { for (auto& r : s.Screen()) fprintf(stderr, "|%s|\n", r.c_str()); }
TEST(ZzScratch, Dump) {
    platform::HeadlessSession s(80, 24);
    s.Type("abc");
    s.Key('H', KMOD_ALT);
    s.Then([&] { Dump(s); });
    s.Key('A');
    s.Then([&] { });
    s.Then([&] { Dump(s); });
    s.Key(VK_RETURN);
    s.Key(VK_F4, KMOD_ALT);
    s.Then([&] { });
    s.Then([&] { Dump(s); });
    s.Key(VK_TAB);
    s.Then([&] { Dump(s); });
    s.Key('N');
    s.Run("");
}
TEST(ZzScratch, Boxes) {
    platform::HeadlessSession s(80, 24);
    HWND owner = MakeOwner();
    // The steps are set up before MessageBox is called, because that call returns only once the
    // box is closed.
    s.Then([&] { Dump(s); });
    s.Key(VK_TAB);
    s.Then([&] { Dump(s); });
    s.Key(VK_ESCAPE);
    ReturnsBeforeScriptEnds([&] { MessageBox(owner, "Cannot open file\n/home/someone/a rather long path/with many/parts in it/file.lsp", "Load ...", MB_OKCANCEL | MB_ICONSTOP); });
}
}
