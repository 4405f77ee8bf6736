// Asks for the files, variables and options of Join Files.
#pragma once

#include "tools/join_files.h"
#include "tools/ui/tool_dialog.h"

class QCheckBox;

namespace murvel {

class MultiLineField;

class CToolJoinDialog : public ToolDialog {
public:
    explicit CToolJoinDialog(QWidget* parent);

    JoinRequest Request() const;

private:
    bool CheckEntries() const override { return CheckJoinRequest(Request()); }
    QLineEdit* AddFileRow(const QString& caption, FileUse use);
    MultiLineField* AddVariablesRow(const QString& label);
    QCheckBox* AddOption(const QString& caption);
    void AddGap();

    // In the order of the rows.
    QLineEdit* m_dataFile = nullptr;
    MultiLineField* m_linkVariables = nullptr;
    QCheckBox* m_storeLinesWithoutKey = nullptr;
    QLineEdit* m_keyFile = nullptr;
    MultiLineField* m_keyVariables = nullptr;
    QCheckBox* m_ignoreWhiteSpace = nullptr;
    QCheckBox* m_ignoreLeadingZeros = nullptr;
    QLineEdit* m_output = nullptr;
};

}  // namespace murvel
