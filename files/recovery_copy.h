// Keeping modified text when the session ends without the user.
#pragma once

int KeepRecoveryCopy();
