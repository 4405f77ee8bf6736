// Asks for the inputs and the output of Append Files.
#pragma once

#include "tools/append_files.h"
#include "tools/ui/tool_dialog.h"

class QListWidget;

namespace murvel {

class CFileListDialog : public ToolDialog {
public:
    explicit CFileListDialog(QWidget* parent);

    AppendRequest Request() const;

private:
    bool CheckEntries() const override { return CheckAppendRequest(Request()); }
    void OnAdd();
    void OnRemove();

    QListWidget* m_inputs;
    QLineEdit* m_output;
};

}  // namespace murvel
