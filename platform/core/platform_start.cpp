// Starting the platform on a front end and running the program's entry.
#include "platform/controls/system_classes.h"
#include "platform/core/core.h"
#include "platform/core/test_hooks.h"
#include "platform/core/core_internal.h"
#include "platform/core/scripted.h"
#include "platform/core/window_table.h"

namespace platform {

namespace {
FrontEnd*& Current() {
    static FrontEnd* frontEnd = nullptr;
    return frontEnd;
}
}  // namespace

FrontEnd* CurrentFrontEnd() { return Current(); }
void SetFrontEnd(FrontEnd* frontEnd) {
    Current() = frontEnd;
    GeometryChanged();  // frames are as wide as its look draws them
}

// Also serves for a restart: what an earlier run left in the tables and queues is reset. The front
// end is set first, so everything after it runs with the new one, and the window classes are
// registered after all the resets.
void StartPlatform(FrontEnd* frontEnd) {
    SetFrontEnd(frontEnd);
    ResetWindowTables();
    ResetQueue();
    ResetInputState();
    ResetFocusState();
    ResetMenus();
    ResetMenuTracking();
    ResetScrollDrag();
    ResetWindowMoving();
    ResetCaret();
    ResetGdi();
    ResetDcs();
    ResetClipboard();
    ResetResourceState();
    ClearScripted();
    TakeExitReports();
    FailWindowCreation("");
    ResetSurfaces();
    RegisterMenuClass();
    RegisterSystemClasses();
    MarkScreenDirty();
}

int RunWinMain(const char* commandLine) {
    static char buffer[4096];
    std::string text = commandLine ? commandLine : "";
    // Leaves room for the closing zero: a command line of 5000 characters is cut to 4095.
    if (text.size() >= sizeof buffer) text.resize(sizeof buffer - 1);
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    // The buffer is static, so the program may keep the pointer after WinMain returns; a second
    // run overwrites it. The previous instance is passed as 0.
    return WinMain(1, 0, buffer, CurrentTraits().showCommand);
}

}  // namespace platform
