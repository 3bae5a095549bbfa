/*
 * Joins, splits and shortens paths purely by the positions of '/' and '.'. NameOffset marks where
 * the last name starts, and NamePart, ExtensionOffset and ShortenPathForDisplay build on it. The
 * splitting functions expect the form NormalisePath returns, since a separator at the end would
 * leave the last name empty.
 */
#include "platform/dialogs/file_dialog_path.h"

#include <vector>

namespace platform {

bool IsAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (IsAbsolutePath(name) || dir.empty()) return name;
    if (name.empty()) return dir;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string NormalisePath(const std::string& absolutePath) {
    std::vector<std::string> names;
    size_t start = 0;
    // Each pass takes one part: "/a/./b//../c" collects a and b, drops b at "..", then adds c,
    // giving "/a/c".
    while (start <= absolutePath.size()) {
        size_t end = absolutePath.find('/', start);
        if (end == std::string::npos) end = absolutePath.size();
        std::string name = absolutePath.substr(start, end - start);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    if (names.empty()) return "/";
    std::string path;
    for (const std::string& name : names) path += "/" + name;
    return path;
}

std::string DirectoryPart(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NamePart(const std::string& path) {
    return path.substr(NameOffset(path));
}

size_t NameOffset(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

size_t ExtensionOffset(const std::string& path) {
    size_t nameStart = NameOffset(path);
    size_t dot = path.rfind('.');
    // A dot before the name belongs to a directory: in "/a.b/c" the dot is at 2 and the name at 5,
    // so the result is 6, the path's end.
    if (dot == std::string::npos || dot <= nameStart) return path.size();
    return dot + 1;
}

bool FitsBuffer(size_t length, size_t bufferSize) {
    // Written without bufferSize - 1, which would wrap for a buffer of size 0; such a buffer fits
    // nothing.
    return length < bufferSize;
}

std::string ShortenPathForDisplay(const std::string& path, size_t maxLength) {
    if (path.size() <= maxLength) return path;
    size_t nameStart = NameOffset(path);
    // Keep as many trailing directories as fit behind the "...".
    size_t keep = nameStart > 0 ? nameStart - 1 : 0;
    // For "/home/work/docs/a.txt" (21 bytes) and a limit of 15, keep moves from 15 to 10, as 21 -
    // 10 + 3 = 14 fits; the next separator, at 5, would need 19. The result is ".../docs/a.txt".
    // The separator at 0 is not taken, since "..." would then replace nothing.
    while (true) {
        size_t previous = keep > 0 ? path.rfind('/', keep - 1) : std::string::npos;
        if (previous == std::string::npos || previous == 0) break;
        if (path.size() - previous + 3 > maxLength) break;
        keep = previous;
    }
    if (keep == 0) return path;
    return "..." + path.substr(keep);
}

}  // namespace platform
