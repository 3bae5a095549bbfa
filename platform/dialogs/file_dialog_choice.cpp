/*
 * Decides what a name typed into the file dialog means, and writes an accepted path into the
 * caller's record. ChooseTypedName changes nothing itself: it looks at the disk and returns a
 * Choice, and the caller changes directory, shows messages or asks about overwriting.
 * StoreChosenPath comes last, once the path is accepted and any question answered.
 */
#include "platform/dialogs/file_dialog_choice.h"

#include <algorithm>
#include <cstring>

#include "platform/dialogs/file_dialog_listing.h"
#include "platform/dialogs/file_dialog_path.h"
#include "platform/dialogs/file_dialog_pattern.h"

namespace platform {

namespace {

// The record's offsets are 16-bit, so no longer path can be handed back.
constexpr size_t largestPathBuffer = 0x10000;

// A larger maxFile is cut to 65536, so an accepted path has at most 65535 characters before its
// terminating zero.
size_t PathBufferSize(DWORD maxFile) {
    return std::min<size_t>(maxFile, largestPathBuffer);
}

Choice Refusal(const std::string& message) {
    Choice choice;
    choice.kind = ChoiceKind::Refuse;
    choice.message = message;
    return choice;
}

Choice NoSuchDirectory(const std::string& dir) {
    return Refusal(dir + "\nThis directory does not exist.\nCheck the name and try again.");
}

}  // namespace

Choice ChooseTypedName(const TypedName& typed) {
    Choice choice;
    const std::string& text = typed.text;
    // Returning here also keeps text.back() below from being called on an empty string.
    if (text.empty()) return choice;

    std::string full = NormalisePath(JoinPath(typed.currentDir, text));
    // A name that exists as typed is taken as a name even if it holds '*' or '?'.
    if (HasWildcard(text.substr(NameOffset(text))) && KindOfPath(full) == EntryKind::Missing) {
        std::string dirText = text.substr(0, NameOffset(text));
        std::string dir = ResolvePathSpelling(NormalisePath(JoinPath(typed.currentDir, dirText)));
        if (KindOfPath(dir) != EntryKind::Directory) return NoSuchDirectory(dir);
        choice.kind = ChoiceKind::Refilter;
        choice.directory = dir;
        choice.pattern = text.substr(NameOffset(text));
        return choice;
    }

    std::string path = ResolvePathSpelling(full);
    EntryKind kind = KindOfPath(path);
    // Tested before the trailing slash, so "sub/" enters sub when it exists and is refused only
    // when it does not.
    if (kind == EntryKind::Directory) {
        choice.kind = ChoiceKind::ChangeDir;
        choice.directory = path;
        return choice;
    }
    // "name/" asks for a directory, and there is none by that name.
    if (text.back() == '/') return NoSuchDirectory(path);
    if (kind == EntryKind::Other)
        return Refusal(path + "\nThis is not a file.\nChoose a file, or type a file name.");

    // OFN_FILEMUSTEXIST implies the directory check, which comes first so that the message names
    // the missing directory rather than the file. With neither flag set, a path in a missing
    // directory can still be accepted.
    std::string dir = DirectoryPart(path);
    bool pathMustExist = (typed.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0;
    if (pathMustExist && KindOfPath(dir) != EntryKind::Directory) return NoSuchDirectory(dir);
    if (kind == EntryKind::Missing && (typed.flags & OFN_FILEMUSTEXIST))
        return Refusal(path + "\nThis file does not exist.\nCheck the name and try again.");

    // The limit shown leaves room for the terminating zero: a buffer of 128 gives "at most 127". A
    // size of 0 is handled apart, as 0 - 1 would wrap to a huge unsigned number.
    size_t pathBuffer = PathBufferSize(typed.maxFile);
    if (!FitsBuffer(path.size(), pathBuffer))
        return Refusal(path + "\nThis path is too long: at most " +
                       std::to_string(pathBuffer > 0 ? pathBuffer - 1 : 0) +
                       " characters fit.\nChoose a shorter name or directory.");
    std::string name = NamePart(path);
    if (typed.wantsTitle && !FitsBuffer(name.size(), typed.maxFileTitle))
        return Refusal(name + "\nThis file name is too long: at most " +
                       std::to_string(typed.maxFileTitle > 0 ? typed.maxFileTitle - 1 : 0) +
                       " characters fit.\nChoose a shorter name.");

    choice.kind = ChoiceKind::Accept;
    choice.path = path;
    choice.askOverwrite =
        typed.save && (typed.flags & OFN_OVERWRITEPROMPT) && kind == EntryKind::File;
    return choice;
}

std::string OverwriteQuestion(const std::string& path) {
    return path + " already exists.\nDo you want to replace it?";
}

// Both lengths are checked before the first write, so a false return leaves the record untouched.
bool StoreChosenPath(OPENFILENAME* ofn, const std::string& path) {
    if (ofn->lpstrFile == nullptr || !FitsBuffer(path.size(), PathBufferSize(ofn->nMaxFile)))
        return false;
    std::string name = NamePart(path);
    if (ofn->lpstrFileTitle != nullptr && !FitsBuffer(name.size(), ofn->nMaxFileTitle))
        return false;
    std::memcpy(ofn->lpstrFile, path.data(), path.size());
    ofn->lpstrFile[path.size()] = '\0';
    if (ofn->lpstrFileTitle != nullptr) {
        std::memcpy(ofn->lpstrFileTitle, name.data(), name.size());
        ofn->lpstrFileTitle[name.size()] = '\0';
    }
    // The casts lose nothing, because the size check above keeps offsets within 16 bits.
    ofn->nFileOffset = static_cast<WORD>(NameOffset(path));
    ofn->nFileExtension = static_cast<WORD>(ExtensionOffset(path));
    return true;
}

}  // namespace platform
