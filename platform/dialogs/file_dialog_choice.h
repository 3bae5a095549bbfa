// What OK in an open or save dialog does with the text in the "File Name:"
// field: show other files, move to another directory, refuse with a reason, or
// take a path; and how a taken path is handed back in the caller's record.
#pragma once

#include <string>

#include "platform/api/platform.h"

namespace platform {

struct TypedName {
    std::string currentDir;  // absolute
    std::string text;        // as typed
    bool save = false;
    DWORD flags = 0;         // OFN_*
    DWORD maxFile = 0;       // the caller's path buffer, terminating zero included
    bool wantsTitle = false; // the caller wants the name alone as well
    DWORD maxFileTitle = 0;  // its buffer, terminating zero included
};

enum class ChoiceKind {
    Nothing,    // an empty field: nothing to do
    Refilter,   // list the files of directory that match pattern
    ChangeDir,  // move to directory
    Refuse,     // tell the user message; the dialog stays
    Accept,     // path is the answer (after the question, when askOverwrite)
};

struct Choice {
    ChoiceKind kind = ChoiceKind::Nothing;
    std::string directory;
    std::string pattern;
    std::string path;
    std::string message;
    bool askOverwrite = false;
};

Choice ChooseTypedName(const TypedName& typed);

// The question asked before an existing file is replaced.
std::string OverwriteQuestion(const std::string& path);

// Stores an accepted path in the record: lpstrFile, lpstrFileTitle (when it is
// given), nFileOffset and nFileExtension. The path must already have passed the
// fit checks of ChooseTypedName; false, with nothing written, if it does not fit.
bool StoreChosenPath(OPENFILENAME* ofn, const std::string& path);

}  // namespace platform
