// Dialog templates an executable registers as resources, found by name or number.
#pragma once

#include "platform/api/platform.h"

namespace platform {

// The registered template of that name ("NAME", "#902" or MAKEINTRESOURCE(902)); nullptr for none.
const DLGTEMPLATE* FindDialogResource(LPCSTR name);

}  // namespace platform
