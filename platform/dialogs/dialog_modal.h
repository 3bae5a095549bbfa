// The modal loop that DialogBox and MessageBox run inside the call.
#pragma once

#include "platform/api/platform.h"

namespace platform {

// The owner's top-level window disabled for as long as a modal dialog runs,
// and enabled again only if it was enabled before.
class DisabledOwner {
  public:
    explicit DisabledOwner(HWND owner);
    ~DisabledOwner() { Restore(); }
    DisabledOwner(const DisabledOwner&) = delete;
    DisabledOwner& operator=(const DisabledOwner&) = delete;
    void Restore();
    HWND Owner() const { return owner; }

  private:
    HWND owner;
    bool disabled = false;
};

// Shows the dialog (unless EndDialog came already), makes it active and
// takes messages until EndDialog; then enables the owner, destroys the
// dialog, activates the owner and returns the result. A WM_QUIT taken on
// the way is posted again and ends the loop.
int RunModalDialog(HWND hDlg, DisabledOwner& owner);

}  // namespace platform
