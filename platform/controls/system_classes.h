// The window classes every program finds registered.
#pragma once

namespace platform {

void RegisterSystemClasses();

// Each control registers its own class.
void RegisterEditClass();
void RegisterStaticClass();
void RegisterButtonClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterDialogClass();

}  // namespace platform
