// The open and save dialogs, with the file type remembered in the settings file.
#pragma once

#include "platform/api/platform.h"

// Description and pattern pairs, "|" between them.
#define FILE_FILTER_TEXT "Lisp source (*.lsp)|*.lsp|Text file (*.txt)|*.txt|Any file (*.*)|*.*"

int RunFileDialog(LPCSTR title, LPCSTR initialDir, LPCSTR filterText, int save);
int HasDot(LPCSTR name);
