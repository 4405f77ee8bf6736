/*
 * Makes a randomly named folder below the system's temporary folder, resolves the given names
 * against it and deletes it along with the object.
 */
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "foundation/io/file.h"
#include "foundation/io/paths.h"

namespace murvel::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::random_device random;
    // A name already taken makes create_directory return false, and another is drawn; other
    // failures throw.
    do {
        m_path = fs::canonical(fs::temp_directory_path()) / fmt::format("murvel-{:08x}", random());
    } while (!fs::create_directory(m_path));
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // With an error code this does not throw on a file that cannot be removed.
    fs::remove_all(m_path, ignored);
}

fs::path TempFolder::Write(const fs::path& name, std::string_view bytes) const {
    const fs::path path = m_path / name;
    fs::create_directories(path.parent_path());
    FileWriter file(path);
    file.Write(bytes);
    file.Close();
    return path;
}

std::string TempFolder::Read(const fs::path& name) const {
    return ReadWholeFile(m_path / name);
}

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_path)) {
        names.push_back(PathToUtf8(entry.path().filename()));
    }
    // A directory iterator gives no particular order.
    std::ranges::sort(names);
    return names;
}

}  // namespace murvel::test
