/*
 * Makes the actions that a document's windows have in common, and asks whether to save. Each
 * action captures the document by reference and calls it when triggered. The texts are put
 * together from the type name once, when the action is made.
 */
#include "editor/ui/document_commands.h"

#include <functional>
#include <utility>

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "platform/modal.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

QString TypeName(const Document& document) {
    return ToQString(document.GetType().name);
}

// The cursor is the view's own, so that a message of the check has the usual one.
std::function<void()> WithWaitCursor(QWidget& view, std::function<void()> work) {
    // The work may run an event loop in which the view is destroyed, so the guarded pointer is
    // tested before the cursor is reset. No test is needed before the work, because the triggered
    // action belongs to the view.
    return [view = QPointer(&view), work = std::move(work)] {
        view->setCursor(Qt::WaitCursor);
        work();
        if (view) {
            view->unsetCursor();
        }
    };
}

}  // namespace

QAction* NewExportCommand(QWidget& view, Document& document) {
    return NewCommand(view, TypeName(document) + "...", {},
                      QString("Writes the %1 into a text file").arg(TypeName(document).toLower()),
                      [&document] { document.ExportText(); });
}

QAction* NewCheckCommand(QWidget& view, Document& document) {
    return NewCommand(view, "Check", {Qt::CTRL | Qt::Key_K},
                      QString("Checks the %1 for errors").arg(TypeName(document).toLower()),
                      WithWaitCursor(view, [&document] { document.OnCheck(); }));
}

QAction* NewStartCommand(QWidget& view, Document& document) {
    return NewCommand(view, "Start " + TypeName(document), {Qt::Key_F5},
                      "Starts the " + TypeName(document).toLower(),
                      WithWaitCursor(view, [&document] { document.OnStart(); }));
}

QAction* NewUtilitiesMenu(QWidget& view, CPGXServerDoc& document) {
    return NewSubmenu(view, "Utilities",
                      {NewCommand(view, "Make Stage Names Unique", {}, "Numbers the stages that share a name",
                                  [&document] { document.MakeStageNamesUnique(); })});
}

SaveChoice AskToSaveChanges(const Document& document) {
    const QString question = QString("Save changes to %1?").arg(QString::fromStdString(document.GetTitle()));
    auto* box =
        new QMessageBox(QMessageBox::Question, "Sorvane", question,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, FrontWindow());
    // A title may contain something like "<b>", which Qt's automatic format detection could take
    // for markup.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Save);
    // The answer is the button, not whether the box was accepted.
    switch (RunModalForAnswer(box, [](const QMessageBox& closed) { return closed.result(); })) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
    // Everything but a clear Save or Discard counts as Cancel, so a box that is merely closed
    // never discards changes.
    default: return SaveChoice::Cancel;
    }
}

}  // namespace murvel
