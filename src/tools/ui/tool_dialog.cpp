/*
 * Supplies the grid, buttons and OK handling that the tool dialogs build on. A derived constructor
 * fills the grid and then calls AddOkAndCancel(). Pressing OK reaches accept(), which closes the
 * dialog only if the derived CheckEntries() agrees.
 */
#include "tools/ui/tool_dialog.h"

#include <utility>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "foundation/app/dialogs.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

// Leaves room for a usual path.
constexpr int kWidthInCharacters = 90;

}  // namespace

ToolDialog::ToolDialog(QWidget* parent) : QDialog(parent), m_grid(new QGridLayout(this)) {
    setWindowTitle("Dialog");
}

void ToolDialog::accept() {
    if (CheckEntries()) {
        QDialog::accept();
    }
}

void ToolDialog::AddOkAndCancel() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept() is virtual, so this connection reaches ToolDialog::accept() and its check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The buttons span the columns present at this moment, another reason to fill the grid first.
    m_grid->addWidget(buttons, m_grid->rowCount(), 0, 1, m_grid->columnCount(), Qt::AlignBottom);
    resize(kWidthInCharacters * fontMetrics().averageCharWidth(), sizeHint().height());
}

QPushButton* ToolDialog::NewButton(const QString& caption, std::function<void()> action) {
    auto* button = new QPushButton(caption);
    // In a dialog, push buttons are auto-default, and Enter would press one that has the focus.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(action));
    return button;
}

QPushButton* ToolDialog::NewChooseButton(const QString& caption, QLineEdit* field, FileUse use) {
    return NewButton(caption, [field, use] {
        // The field may be destroyed while the chooser is open, so it is checked again before the
        // text is set. A cancelled chooser leaves the old text.
        const QPointer<QLineEdit> target(field);
        const FileRequest request{.proposal = PathIn(field)};
        const auto path = use == FileUse::Open ? AskOpenFileName(request) : AskSaveFileName(request);
        if (path && target) {
            target->setText(PathToQString(*path));
        }
    });
}

std::filesystem::path ToolDialog::PathIn(const QLineEdit* field) {
    return PathFromQString(field->text());
}

}  // namespace murvel
