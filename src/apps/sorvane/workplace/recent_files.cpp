/*
 * Keeps the list under one key of the profile, reading and writing it whole at each call, so no
 * copy in memory can go stale.
 */
#include "apps/sorvane/workplace/recent_files.h"

#include <QFileInfo>
#include <QSettings>

#include "platform/qt_conversions.h"

namespace murvel {
namespace {

constexpr char kKey[] = "recentFiles";

}  // namespace

QStringList RecentFiles::Paths() const {
    return m_profile.value(kKey).toStringList().mid(0, kCapacity);
}

void RecentFiles::Add(const std::filesystem::path& path) {
    // The path goes in front and removeDuplicates keeps the first of equals: adding B to A, B
    // gives B, A.
    QStringList paths = QStringList{QFileInfo(PathToQString(path)).absoluteFilePath()} + Paths();
    paths.removeDuplicates();
    m_profile.setValue(kKey, paths.mid(0, kCapacity));
}

void RecentFiles::Remove(const QString& path) {
    QStringList paths = Paths();
    paths.removeAll(path);
    m_profile.setValue(kKey, paths);
}

}  // namespace murvel
