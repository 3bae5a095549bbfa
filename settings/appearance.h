// The editor's font and colours as the settings file gives them at start-up.
#pragma once

void LoadAppearance();
