// The documents that were last opened or saved. The list lives in the user's profile.
#pragma once

#include <filesystem>

#include <QStringList>

class QSettings;

namespace murvel {

class RecentFiles {
public:
    static constexpr int kCapacity = 10;

    explicit RecentFiles(QSettings& profile) : m_profile(profile) {}

    // Absolute paths, the latest first.
    QStringList Paths() const;
    void Add(const std::filesystem::path& path);
    void Remove(const QString& path);

private:
    QSettings& m_profile;
};

}  // namespace murvel
