// The open and save dialogs (GetOpenFileName, GetSaveFileName): the
// identifiers of their controls. OK is IDOK and Cancel IDCANCEL, so Enter and
// Esc reach them through the dialog manager.
//
// The record must give lStructSize 72, the size programs of this system fill
// in; without it, or without lpstrFile and nMaxFile, the call returns FALSE.
// The caller's lpstrFile holds nMaxFile characters counting the terminating
// zero: a path of at most nMaxFile - 1 characters is handed back, and nothing
// is written past lpstrFile[nMaxFile - 1]. A longer path is refused in the
// dialog, never cut; lpstrFileTitle and nMaxFileTitle likewise.
//
// A scripted answer (platform/core/scripted.h) with result TRUE stands for a
// name typed into "File Name:" and OK pressed, with number (when not 0) the
// file type chosen first; it goes the same way as the real OK. When that OK
// keeps the dialog open (a refusal, a directory, a pattern, No to replacing a
// file), the next scripted answer of the same kind is the user's next try;
// with none left the dialog counts as cancelled. A scripted dialog never shows.
#pragma once

namespace platform {

constexpr int FileNameFieldId = 0x501;
constexpr int FileListId = 0x502;
constexpr int DirectoryListId = 0x503;
constexpr int FileTypeComboId = 0x504;
constexpr int CurrentDirectoryId = 0x505;

}  // namespace platform
