// The commands of the File menu that the workspace does not have, or that depend on the active window.
#pragma once

#include <memory>

#include <QString>

class QPrinter;

namespace murvel {

class CMainFrame;

class FileCommands {
public:
    explicit FileCommands(CMainFrame& frame);
    ~FileCommands();

    // Asks for the type of the document.
    void New();
    // A file that cannot be opened leaves the list.
    void OpenRecent(const QString& path);
    // A document closes with all its windows.
    void Close();

    bool CanSave() const;
    void Save();
    void SaveAs();
    void ExportGameSafe();

    void PageSetup();
    bool CanPrint() const;
    void Print();

private:
    QPrinter& Printer();

    CMainFrame& m_frame;
    // Made on first use, since looking for printers can take seconds.
    std::unique_ptr<QPrinter> m_printer;
};

}  // namespace murvel
