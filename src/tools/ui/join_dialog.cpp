/*
 * Lays out a form for joining a data file with a key file and reads it back as a JoinRequest. The
 * Add helpers each append at the bottom of the shared grid, so the order of calls in the
 * constructor is the order on screen. Request() reads the widgets each time, which lets the check
 * on OK and the caller see the same entries.
 */
#include "tools/ui/join_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt_conversions.h"
#include "platform/text_fields.h"

namespace murvel {
namespace {

constexpr int kVariableLines = 4;

}  // namespace

CToolJoinDialog::CToolJoinDialog(QWidget* parent) : ToolDialog(parent) {
    m_dataFile = AddFileRow("Data File", FileUse::Open);
    m_linkVariables = AddVariablesRow("Link variable(s)\n(comma sep.)");
    m_storeLinesWithoutKey = AddOption("Store lines withtout key");
    AddGap();
    m_keyFile = AddFileRow("Key File", FileUse::Open);
    m_keyVariables = AddVariablesRow("Key variable(s)\n(comma sep.)");
    m_ignoreWhiteSpace = AddOption("Ignore white space in keys");
    m_ignoreLeadingZeros = AddOption("Ignore leading zeros in keys");
    AddGap();
    m_output = AddFileRow("Output file", FileUse::Save);
    AddOkAndCancel();
    // The button that opens the file chooser was added before the field, so focus is moved to the
    // field explicitly.
    m_dataFile->setFocus();
}

JoinRequest CToolJoinDialog::Request() const {
    return {.dataFile = PathIn(m_dataFile),
            .linkVariables = m_linkVariables->Value(),
            .keyFile = PathIn(m_keyFile),
            .keyVariables = m_keyVariables->Value(),
            .output = PathIn(m_output),
            .storeLinesWithoutKey = m_storeLinesWithoutKey->isChecked(),
            .ignoreWhiteSpace = m_ignoreWhiteSpace->isChecked(),
            .ignoreLeadingZeros = m_ignoreLeadingZeros->isChecked()};
}

QLineEdit* CToolJoinDialog::AddFileRow(const QString& caption, FileUse use) {
    // The row is read once, because adding the button makes the grid grow. A second rowCount()
    // would put the field one row below its button.
    const int row = Grid().rowCount();
    auto* field = new QLineEdit;
    Grid().addWidget(NewChooseButton(caption, field, use), row, 0);
    Grid().addWidget(field, row, 1);
    return field;
}

MultiLineField* CToolJoinDialog::AddVariablesRow(const QString& label) {
    const int row = Grid().rowCount();
    auto* field = new MultiLineField;
    // Tab moves on to the next control instead of typing a tab into the list of variables.
    field->setTabChangesFocus(true);
    field->setFixedHeight(kVariableLines * fontMetrics().lineSpacing());
    Grid().addWidget(NewPlainLabel(label), row, 0, Qt::AlignTop);
    Grid().addWidget(field, row, 1);
    return field;
}

QCheckBox* CToolJoinDialog::AddOption(const QString& caption) {
    auto* box = new QCheckBox(caption);
    Grid().addWidget(box, Grid().rowCount(), 1);
    return box;
}

void CToolJoinDialog::AddGap() {
    // Giving a height to the row after the last one also creates that row, so the next control
    // lands below the gap.
    Grid().setRowMinimumHeight(Grid().rowCount(), fontMetrics().height());
}

}  // namespace murvel
