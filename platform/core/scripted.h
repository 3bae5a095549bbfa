// Hooks a test harness uses to watch and answer modal dialogs. In a normal run
// nothing is queued, and every dialog runs its own loop for the user.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/api/platform.h"

namespace platform {

struct MessageBoxRecord {
    HWND owner = 0;
    std::string text;
    std::string caption;
    UINT style = 0;
    int answer = 0;
};

// Every message box shown, in order, with the answer it returned.
std::vector<MessageBoxRecord>& MessageBoxLog();

// A prepared answer for the next modal dialog of a kind: "MessageBox",
// "DialogBox", "GetOpenFileName", "GetSaveFileName", "ChooseFont", "ChooseColor".
// result is what the call returns (IDYES, TRUE, ...); text and number carry
// what the dialog would have filled in (a path, a filter index, a colour).
struct ScriptedAnswer {
    int result = 0;
    std::string text;
    DWORD number = 0;
    LOGFONT font{};
};
void QueueScriptedAnswer(const std::string& kind, const ScriptedAnswer& answer);
std::optional<ScriptedAnswer> TakeScriptedAnswer(const std::string& kind);
void ClearScripted();

}  // namespace platform
