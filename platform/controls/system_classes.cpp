/*
 * Registers the system's window classes by calling each one's own registration function in turn.
 */
#include "platform/controls/system_classes.h"

namespace platform {

void RegisterSystemClasses() {
    RegisterEditClass();
    RegisterStaticClass();
    RegisterButtonClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterDialogClass();
}

}  // namespace platform
