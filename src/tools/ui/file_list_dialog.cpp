/*
 * Builds a dialog that gathers input files and one output path into an AppendRequest. The list
 * widget is the only store of the inputs: Add and Remove change its rows, and Request() reads them
 * afresh, both for the check on OK and for the caller.
 */
#include "tools/ui/file_list_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "foundation/app/dialogs.h"
#include "platform/qt_conversions.h"

namespace murvel {

CFileListDialog::CFileListDialog(QWidget* parent)
    : ToolDialog(parent), m_inputs(new QListWidget), m_output(new QLineEdit) {
    // Only the save dialog may name the output, since it asks before a file is overwritten.
    m_output->setReadOnly(true);
    m_output->setFocusPolicy(Qt::ClickFocus);

    QGridLayout& grid = Grid();
    grid.addWidget(NewPlainLabel("Input files"), 0, 0);
    grid.addWidget(m_inputs, 1, 0, 2, 1);
    grid.addWidget(NewButton("Add", [this] { OnAdd(); }), 1, 1);
    grid.addWidget(NewButton("Remove", [this] { OnRemove(); }), 2, 1, Qt::AlignTop);
    grid.addWidget(m_output, 3, 0);
    grid.addWidget(NewChooseButton("Output file", m_output, FileUse::Save), 3, 1);
    // Spare height goes to the lower of the list's two rows, so Add stays level with the top of
    // the list.
    grid.setRowStretch(2, 1);
    AddOkAndCancel();
}

AppendRequest CFileListDialog::Request() const {
    AppendRequest request{.inputs = {}, .output = PathIn(m_output)};
    for (int row = 0; row < m_inputs->count(); ++row) {
        request.inputs.push_back(PathFromQString(m_inputs->item(row)->text()));
    }
    return request;
}

void CFileListDialog::OnAdd() {
    // The dialog could be destroyed while the file chooser is open. The pointer then turns null
    // and the chosen paths are dropped.
    const QPointer<QListWidget> list(m_inputs);
    for (const std::filesystem::path& path : AskOpenFileNames()) {
        if (list) {
            list->addItem(PathToQString(path));
        }
    }
}

void CFileListDialog::OnRemove() {
    // Deleting an item also takes it out of its list. With nothing selected, nothing happens.
    qDeleteAll(m_inputs->selectedItems());
}

}  // namespace murvel
