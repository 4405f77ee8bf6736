/*
 * Carries out file commands on whatever window is active. Most first look for an active document
 * and fall back to a data table, or to the bare sub-window when closing. Opening and creating are
 * handed to the workspace. Page setup and printing share one printer object, so that settings made
 * in one are there for the other.
 */
#include "apps/sorvane/workplace/file_commands.h"

#include <QInputDialog>
#include <QListView>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "apps/sorvane/workplace/main_frame.h"
#include "foundation/app/dialogs.h"
#include "platform/modal.h"
#include "platform/qt_conversions.h"
#include "platform/view_commands.h"
#include "server/files/game_safe_export.h"
#include "server/session.h"
#include "server/ui/table_data_view.h"

namespace murvel {

namespace {

// The list would otherwise be as tall as one for a dozen choices.
void FitListToItems(QInputDialog& dialog) {
    // The list exists only once the dialog uses a list view and has its items, so New() calls this
    // after setting both. Two rows of 20 pixels in a frame of 1 give a height of 2 * 20 + 2 * 1 =
    // 42.
    auto* list = dialog.findChild<QListView*>();
    if (list == nullptr || list->model() == nullptr) {
        return;
    }
    const int rows = list->model()->rowCount();
    list->setFixedHeight(rows * list->sizeHintForRow(0) + 2 * list->frameWidth());
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace

FileCommands::FileCommands(CMainFrame& frame) : m_frame(frame) {}

FileCommands::~FileCommands() = default;

void FileCommands::New() {
    const QString treatment = ToQString(kTreatmentType.name);
    const QString questionnaire = ToQString(kQuestionnaireType.name);
    auto* dialog = new QInputDialog(&m_frame);
    dialog->setWindowTitle("New");
    dialog->setLabelText("Type of the new document:");
    dialog->setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog->setComboBoxItems({treatment, questionnaire});
    dialog->setTextValue(treatment);
    FitListToItems(*dialog);
    const QString type = RunModal(dialog, [](const QInputDialog& chosen) { return chosen.textValue(); });
    // Text that matches neither name creates nothing.
    if (type == treatment) {
        m_frame.GetWorkspace().NewTreatment();
    } else if (type == questionnaire) {
        m_frame.GetWorkspace().NewQuestionnaire();
    }
}

void FileCommands::OpenRecent(const QString& path) {
    if (!m_frame.GetWorkspace().Open(PathFromQString(path))) {
        m_frame.GetRecentFiles().Remove(path);
    }
}

void FileCommands::Close() {
    if (const std::shared_ptr<Document> document = m_frame.Windows().ActiveDocument()) {
        // The workspace closes the document as a whole; a window without one closes through its
        // own closeEvent.
        m_frame.GetWorkspace().Close(*document);
    } else if (QMdiSubWindow* window = m_frame.Windows().currentSubWindow()) {
        window->close();
    }
}

bool FileCommands::CanSave() const {
    return m_frame.Windows().ActiveDocument() || m_frame.Windows().ActiveView<CTableDataView>() != nullptr;
}

void FileCommands::Save() {
    if (const std::shared_ptr<Document> document = m_frame.Windows().ActiveDocument()) {
        document->Save();
    } else if (auto* table = m_frame.Windows().ActiveView<CTableDataView>()) {
        table->GetDocument().Save();
    }
}

void FileCommands::SaveAs() {
    if (const std::shared_ptr<Document> document = m_frame.Windows().ActiveDocument()) {
        document->SaveAs();
    } else if (auto* table = m_frame.Windows().ActiveView<CTableDataView>()) {
        table->GetDocument().SaveAs();
    }
}

void FileCommands::ExportGameSafe() {
    Session& session = m_frame.GetSession();
    const auto gameSafe = AskOpenFileName({.title = "Open GameSafe",
                                           .proposal = session.Settings().gsfDir,
                                           .filter = "GameSafe (*.gsf);;All files (*)",
                                           .defaultExtension = "gsf"});
    if (!gameSafe) {
        return;
    }
    // Asked only after a GameSafe was chosen. Cancelling either dialog leaves without writing.
    if (const auto text = AskSaveFileName(
            {.title = "Export GameSafe", .proposal = "export.gst", .defaultExtension = "txt"})) {
        // The qualifier is needed: inside the class the plain name means this method, which hides
        // the free function.
        murvel::ExportGameSafe(*gameSafe, *text, session.State().StateNames());
    }
}

void FileCommands::PageSetup() {
    RunModal(new QPageSetupDialog(&Printer(), &m_frame));
}

bool FileCommands::CanPrint() const {
    // The view supplies the print function itself, and an empty one means that it cannot be
    // printed.
    const auto* view = m_frame.Windows().ActiveView<CommandSource>();
    return view != nullptr && view->Commands().print;
}

void FileCommands::Print() {
    if (const std::shared_ptr<Document> document = m_frame.Windows().ActiveDocument()) {
        Printer().setDocName(QString::fromStdString(document->GetTitle()));
    }
    // CanPrint() is asked again after the dialog, because the active view may have changed while
    // it was open and the next call uses the view without a null check.
    if (!RunModal(new QPrintDialog(&Printer(), &m_frame)) || !CanPrint()) {
        return;
    }
    m_frame.Windows().ActiveView<CommandSource>()->Commands().print(Printer());
    if (Printer().printerState() == QPrinter::Error) {
        ShowMessage("Could not print.");
    }
}

QPrinter& FileCommands::Printer() {
    // Kept after the first call, so that paper and margins from the page setup still hold when
    // printing.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>();
    }
    return *m_printer;
}

}  // namespace murvel
