/*
 * Runs a form as a modal window over a draft. The constructor lays out the rows, makes each click
 * inside them rerun all updates, and sizes the window after the first update. OK goes through
 * accept, which runs the finishers and then the commit. Accepting and rejecting both end in done,
 * which writes back the placement if RememberPlacement was called before.
 */
#include "editor/ui/dialogs/form/form_dialog.h"

#include <algorithm>
#include <utility>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

#include "calc/language/parse.h"
#include "editor/ui/dialogs/form/layouts.h"
#include "editor/ui/dialogs/form/window_placement.h"

namespace murvel::form {
namespace {

// Enough for a usual entry, and for a usual line of a program or a text.
constexpr int kLeastWidthInCharacters = 76;
constexpr int kLeastWidthWithLinesInCharacters = 96;

void GoToErrorLine(QPlainTextEdit& program) {
    if (LastErrorLine() == kNoErrorLine) {
        return;
    }
    const QTextBlock line = program.document()->findBlockByNumber(LastErrorLine() - 1);
    program.setTextCursor(QTextCursor(line.isValid() ? line : program.document()->lastBlock()));
    program.setFocus();
}

}  // namespace

bool RunProgramForm(const Form& form, const Condition& commit, const QString& placementSection) {
    // The lambda below holds this by reference and is called only while the dialog runs, when the
    // search has already set it. It stays null for a form without such a field.
    QPointer<QPlainTextEdit> program;
    auto* dialog = new FormDialog(form, [&] {
        // Cleared first, so that a refusal for another reason does not send the caret to the line
        // of an earlier error.
        SetLastErrorLine(kNoErrorLine);
        const bool committed = commit();
        if (!committed && program) {
            GoToErrorLine(*program);
        }
        return committed;
    });
    program = dialog->findChild<QPlainTextEdit*>("program");
    if (!placementSection.isEmpty()) {
        dialog->RememberPlacement(placementSection);
    }
    return RunModal(dialog);
}

FormDialog::FormDialog(const Form& form, Condition commit, QWidget* parent)
    : QDialog(parent != nullptr ? parent : FrontWindow()),
      m_form(Rows(form.rows)),
      m_commit(std::move(commit)) {
    setWindowTitle(form.title);
    setSizeGripEnabled(true);
    QWidget* contents = m_form.cells.front().widget;
    // Qt calls slots in the order of connection. These come after the ones made while the parts
    // were built, so the updates see what the click has stored.
    for (QAbstractButton* button : contents->findChildren<QAbstractButton*>()) {
        WhenClicked(*button, [this] { Update(); });
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // In a program, Enter and Tab belong to the text.
    connect(new QShortcut(Qt::CTRL | Qt::Key_Return, this), &QShortcut::activated, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(contents, 1);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(buttons);
    Update();
    // As if by the Tab key, so that typing replaces the text of the first field.
    focusNextChild();
    TakeNaturalSize();
}

void FormDialog::RememberPlacement(const QString& section) {
    m_placementKey = section + "/WP";
    if (const auto placement = DecodePlacement(QSettings().value(m_placementKey).toByteArray())) {
        setGeometry(placement->normal);
        if (placement->maximized) {
            setWindowState(windowState() | Qt::WindowMaximized);
        }
    }
}

void FormDialog::accept() {
    const auto passes = [](const Condition& finish) { return finish(); };
    // Stops at the first finisher that fails, and then nothing is committed.
    if (std::ranges::all_of(m_form.finishers, passes) && m_commit()) {
        QDialog::accept();
    }
}

void FormDialog::done(int result) {
    if (!m_placementKey.isEmpty()) {
        // normalGeometry is the rectangle that a maximised window returns to, so both states can
        // be restored.
        QSettings().setValue(m_placementKey, EncodePlacement({normalGeometry(), isMaximized()}));
    }
    QDialog::done(result);
}

void FormDialog::Update() const {
    for (const Action& update : m_form.updates) {
        update();
    }
}

void FormDialog::TakeNaturalSize() {
    const bool hasLines = findChild<QPlainTextEdit*>() != nullptr;
    const int characters = hasLines ? kLeastWidthWithLinesInCharacters : kLeastWidthInCharacters;
    QSize size = sizeHint();
    size.setWidth(std::max(size.width(), characters * fontMetrics().averageCharWidth()));
    // Qt would let a window with wrapping texts shrink until they are cut off.
    if (hasHeightForWidth()) {
        size.setHeight(heightForWidth(size.width()));
        setMinimumSize(size);
    }
    resize(size);
}

}  // namespace murvel::form
