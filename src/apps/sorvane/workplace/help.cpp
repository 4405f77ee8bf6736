#include "apps/sorvane/workplace/help.h"

#include <system_error>

#include <fmt/format.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "apps/sorvane/workplace/icons.h"
#include "foundation/app/dialogs.h"
#include "foundation/io/paths.h"
#include "platform/desktop.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

constexpr int kAboutIconSize = 64;
constexpr int kAboutSpacing = 16;

bool IsWithin(const std::filesystem::path& folder, const std::filesystem::path& outer) {
    std::error_code ignored;
    const std::filesystem::path relative =
        std::filesystem::weakly_canonical(folder, ignored)
            .lexically_relative(std::filesystem::weakly_canonical(outer, ignored));
    return !relative.empty() && *relative.begin() != "..";
}

bool IsPage(const std::filesystem::path& page) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(page, ignored);
}

}  // namespace

ManualPlaces ThisBuildsManualPlaces() {
    return {.installed = MURVEL_INSTALLED_MANUAL,
            .buildFolder = MURVEL_BUILD_FOLDER,
            .source = MURVEL_SOURCE_MANUAL};
}

std::optional<std::filesystem::path> FindManual(const std::filesystem::path& programFolder,
                                                const ManualPlaces& places) {
    // The program's folder is canonical, so ".." is taken as written.
    if (auto installed = (programFolder / places.installed).lexically_normal(); IsPage(installed)) {
        return installed;
    }
    if (IsWithin(programFolder, places.buildFolder) && IsPage(places.source)) {
        return places.source;
    }
    return std::nullopt;
}

void OpenManual() {
    const auto page = FindManual(PathFromQString(QCoreApplication::applicationDirPath()));
    if (!page) {
        ShowMessage("The manual is not installed.");
        return;
    }
    // So that the experimenter can open it by hand.
    OpenInViewer(*page, [message = fmt::format("Could not start a browser. The manual is \"{}\".",
                                               PathToText(*page))] { ShowMessage(message); });
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Sorvane");
    auto* icon = new QLabel;
    icon->setPixmap(WorkplaceIcon("sorvane").pixmap(kAboutIconSize));
    auto* text = new QLabel("<h2>Sorvane " MURVEL_VERSION "</h2>"
                            "<p>Builds and runs experiments with human subjects in a computer lab.<br>"
                            "The subjects take part through Mirrel.</p>");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(kAboutSpacing);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(text, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
}

}  // namespace murvel
