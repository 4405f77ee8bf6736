// Asks for the files, the subject and the start trigger of Expand Timefile.
#pragma once

#include "tools/expand_timefile.h"
#include "tools/ui/tool_dialog.h"

namespace murvel {

class TextField;

class CToolExpandTimefileDialog : public ToolDialog {
public:
    explicit CToolExpandTimefileDialog(QWidget* parent);

    ExpandRequest Request() const;

private:
    bool CheckEntries() const override { return CheckExpandRequest(Request()); }
    QLineEdit* AddFileRow(const QString& label);

    QLineEdit* m_timeFile = nullptr;
    QLineEdit* m_dataFile = nullptr;
    TextField* m_treatment = nullptr;
    TextField* m_subject = nullptr;
    TextField* m_startTreatment = nullptr;
    TextField* m_startTrigger = nullptr;
    TextField* m_triggerStep = nullptr;
};

}  // namespace murvel
