/*
 * Turns text into file system paths and back by way of UTF-8, and takes relative paths against a
 * base folder. ResolvePath works on plain strings with forward slashes: it walks the given path
 * name by name while LeaveFolder and EnterFolder shorten or lengthen the result in place. Whether
 * a folder can be written to is found by creating a file there, not by looking at permissions.
 */
#include "foundation/io/paths.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/app/app.h"
#include "foundation/io/file.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

namespace fs = std::filesystem;

bool IsNetworkPath(std::string_view utf8) {
    return utf8.starts_with("\\\\") || utf8.starts_with("//");
}

std::string WithSlashes(std::string_view utf8) {
    return ReplaceAll(utf8, "\\", "/");
}

// "c:" of "c:/data". A colon further down a path is part of a name.
std::string_view DriveOf(std::string_view path) {
    const std::size_t colon = path.find(':');
    // Without a colon, find gives npos, which is below nothing, so the drive is empty. In "c:" the
    // missing slash is npos, and the colon still counts.
    return colon < path.find('/') ? path.substr(0, colon + 1) : std::string_view();
}

bool LeaveFolder(std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos || folder == "/") {
        return false;
    }
    // At least one character stays, so "/data" becomes "/" and not an empty text; "c:/data"
    // becomes "c:".
    folder.resize(std::max<std::size_t>(slash, 1));
    return true;
}

void EnterFolder(std::string& folder, std::string_view name) {
    if (!folder.empty() && folder != "/") {
        folder += '/';
    }
    folder += name;
}

}  // namespace

fs::path PathFromText(std::string_view text) {
    return PathFromUtf8(GetTheApp().ToUtf8(text));
}

fs::path PathFromUtf8(std::string_view utf8) {
    const std::string text = IsNetworkPath(utf8) ? std::string(utf8) : WithSlashes(utf8);
    // The char8_t string makes the path take the bytes as UTF-8, whatever the system's narrow
    // encoding is.
    return std::u8string(text.begin(), text.end());
}

std::string PathToText(const fs::path& path) {
    return GetTheApp().FromUtf8Lossy(PathToUtf8(path));
}

std::string PathToUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::optional<fs::path> ResolvePath(const fs::path& base, const fs::path& path) {
    const std::string given = WithSlashes(PathToUtf8(path));
    if (IsNetworkPath(given) || given.find(':') != std::string::npos) {
        return path;
    }
    std::string result = WithSlashes(PathToUtf8(base));
    if (given.starts_with('/')) {
        return PathFromUtf8(std::string(DriveOf(result)) + given);
    }
    // With its last slash left on, "c:/data/" would lose only that slash to a "..", and not the
    // folder.
    if (result.size() > 1 && result.ends_with('/')) {
        result.pop_back();
    }
    for (std::string_view rest = given; !rest.empty();) {
        const std::string_view name = TakeUntil(rest, '/');
        if (name == "..") {
            if (!LeaveFolder(result)) {
                return std::nullopt;
            }
        } else if (name != ".") {
            EnterFolder(result, name);
        }
    }
    // A bare "c:" would mean that drive's working directory, not its root.
    return PathFromUtf8(!result.empty() && result == DriveOf(result) ? result + '/' : result);
}

bool IsDirectoryWritable(const fs::path& directory) {
    std::error_code ignored;
    if (!fs::is_directory(directory, ignored)) {
        return false;
    }
    for (int number = 1;; ++number) {
        const fs::path probe = directory / fmt::format("@{}.XXX", number);
        try {
            FileWriter(probe, WriteMode::CreateNew).Close();
            fs::remove(probe, ignored);
            return true;
        } catch (const FileError& error) {
            // A taken name only leads to the next number, so existing files stay untouched. Any
            // other failure ends the search.
            if (error.Code() != std::errc::file_exists) {
                return false;
            }
        }
    }
}

}  // namespace murvel
