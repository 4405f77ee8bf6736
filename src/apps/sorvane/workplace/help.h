// The commands of the help menu.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <QDialog>

namespace murvel {

// Where the manual's first page may be for a program.
struct ManualPlaces {
    // Beside an installed program: relative to its folder, or absolute.
    std::filesystem::path installed;
    // A program in this folder is not installed, and opens the manual of the source it was built from.
    std::filesystem::path buildFolder;
    std::filesystem::path source;
};

// Those of the build that made this program.
ManualPlaces ThisBuildsManualPlaces();

// The manual's first page for a program in that folder: the installed one first, then, for a program that
// was not installed, that of its source. No folder is searched, so that an unrelated manual is never opened.
std::optional<std::filesystem::path> FindManual(const std::filesystem::path& programFolder,
                                                const ManualPlaces& places = ThisBuildsManualPlaces());

// Says where the manual was looked for, when FindManual finds none.
std::string ManualMissingMessage(const std::filesystem::path& programFolder,
                                 const ManualPlaces& places = ThisBuildsManualPlaces());

// Opens that page in the user's browser, or says why it cannot.
void OpenManual();

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent);
};

}  // namespace murvel
