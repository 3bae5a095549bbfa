// What the program gives back when it ends.
#pragma once

void ReleaseResources();
