#include "platform/qt_file_chooser.h"

#include <QFileDialog>

#include "platform/modal.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

using Paths = std::vector<std::filesystem::path>;

Paths ChosenPaths(const QFileDialog& dialog) {
    Paths paths;
    for (const QString& file : dialog.selectedFiles()) {
        paths.push_back(PathFromQString(file));
    }
    return paths;
}

Paths Choose(const FileRequest& request, QFileDialog::FileMode mode) {
    auto* dialog = new QFileDialog(FrontWindow(), ToQString(request.title), PathToQString(request.proposal),
                                   ToQString(request.filter));
    dialog->setFileMode(mode);
    dialog->setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setDefaultSuffix(ToQString(request.defaultExtension));
    return RunModal(dialog, ChosenPaths);
}

std::optional<std::filesystem::path> ChooseOne(const FileRequest& request, QFileDialog::FileMode mode) {
    const Paths paths = Choose(request, mode);
    return paths.empty() ? std::nullopt : std::optional(paths.front());
}

}  // namespace

std::optional<std::filesystem::path> QtFileChooser::AskOpenFileName(const FileRequest& request) {
    return ChooseOne(request, QFileDialog::ExistingFile);
}

Paths QtFileChooser::AskOpenFileNames(const FileRequest& request) {
    return Choose(request, QFileDialog::ExistingFiles);
}

std::optional<std::filesystem::path> QtFileChooser::AskSaveFileName(const FileRequest& request) {
    return ChooseOne(request, QFileDialog::AnyFile);
}

}  // namespace murvel
