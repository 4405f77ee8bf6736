/*
 * Finds the manual's first page and opens it, and builds the About box. The search tries the
 * installed place first and then, for a program inside its build folder, the source. If both fail,
 * the message is built from the same places and the same folder test, so the two must change
 * together.
 */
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

// Compares whole path components after resolving links. For the outer folder /b/build,
// /b/build/bin gives "bin" and is within, the folder itself gives "." and is within, and /b/other
// gives "../other" and is not. An empty result, as for paths on different drives, counts as
// outside.
bool IsWithin(const std::filesystem::path& folder, const std::filesystem::path& outer) {
    std::error_code ignored;
    const std::filesystem::path relative =
        std::filesystem::weakly_canonical(folder, ignored)
            .lexically_relative(std::filesystem::weakly_canonical(outer, ignored));
    return !relative.empty() && *relative.begin() != "..";
}

bool IsPage(const std::filesystem::path& page) {
    // An error, such as a folder that may not be read, counts as no page.
    std::error_code ignored;
    return std::filesystem::is_regular_file(page, ignored);
}

// The program's folder is canonical, so ".." is taken as written.
std::filesystem::path InstalledManual(const std::filesystem::path& programFolder,
                                      const ManualPlaces& places) {
    // An absolute installed path replaces the program's folder in the join. A relative one is
    // appended: /opt/x/bin with ../doc/a.html becomes /opt/x/doc/a.html.
    return (programFolder / places.installed).lexically_normal();
}

}  // namespace

ManualPlaces ThisBuildsManualPlaces() {
    return {.installed = MURVEL_INSTALLED_MANUAL,
            .buildFolder = MURVEL_BUILD_FOLDER,
            .source = MURVEL_SOURCE_MANUAL};
}

std::optional<std::filesystem::path> FindManual(const std::filesystem::path& programFolder,
                                                const ManualPlaces& places) {
    // Tested first, so an installed page wins even for a program in the build folder.
    if (auto installed = InstalledManual(programFolder, places); IsPage(installed)) {
        return installed;
    }
    if (IsWithin(programFolder, places.buildFolder) && IsPage(places.source)) {
        return places.source;
    }
    return std::nullopt;
}

std::string ManualMissingMessage(const std::filesystem::path& programFolder, const ManualPlaces& places) {
    const std::string installed = PathToText(InstalledManual(programFolder, places));
    // In the build folder both places were tried, so both are named. Elsewhere the source was not
    // tried, and the longer text says why.
    if (IsWithin(programFolder, places.buildFolder)) {
        return fmt::format("The manual is not installed. Sorvane looked for \"{}\" and for the manual of the "
                           "checkout that it was built from, \"{}\".",
                           installed, PathToText(places.source));
    }
    // A checkout that has moved takes the build folder along.
    return fmt::format("The manual is not installed. Sorvane looked for \"{}\". The manual of the checkout "
                       "that it was built from, \"{}\", is opened only while the program lies in the build "
                       "folder \"{}\", and this one lies in \"{}\".",
                       installed, PathToText(places.source), PathToText(places.buildFolder),
                       PathToText(programFolder));
}

void OpenManual() {
    const std::filesystem::path programFolder = PathFromQString(QCoreApplication::applicationDirPath());
    const auto page = FindManual(programFolder);
    if (!page) {
        ShowMessage(ManualMissingMessage(programFolder));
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
    // MURVEL_VERSION is joined to its neighbours by the compiler, so it must be a string literal.
    auto* text = new QLabel("<h2>Sorvane " MURVEL_VERSION "</h2>"
                            "<p>Builds and runs experiments with human subjects in a computer lab.<br>"
                            "The subjects take part through Mirrel.</p>");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // Holds the dialog at the size its contents need, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(kAboutSpacing);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(text, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
}

}  // namespace murvel
