// The commands of the help menu.
#pragma once

#include <filesystem>
#include <optional>

#include <QDialog>

namespace murvel {

// The manual's first page for a program in that folder, whether it is installed or built in a checkout.
std::optional<std::filesystem::path> FindManual(const std::filesystem::path& programFolder);

// Opens that page in the user's browser, or says why it cannot.
void OpenManual();

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent);
};

}  // namespace murvel
