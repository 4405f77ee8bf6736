// A fresh folder that is removed with all that it holds.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace murvel::test {

class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

    // Writes exactly these bytes, creating subfolders as needed, and returns the file's path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;
    std::string Read(const std::filesystem::path& name) const;
    bool Has(const std::filesystem::path& name) const { return std::filesystem::exists(m_path / name); }
    // The names directly in the folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path m_path;
};

}  // namespace murvel::test
