/*
 * Builds the form for expanding a time file and reads it back as an ExpandRequest. The constructor
 * adds the rows from top to bottom, each below what the grid already holds, and keeps pointers to
 * the fields. Request then gathers what they hold at that moment, without checking it.
 */
#include "tools/ui/expand_timefile_dialog.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/qt_conversions.h"
#include "platform/text_fields.h"

namespace murvel {
namespace {

QFormLayout& AddGroup(QHBoxLayout& groups, const QString& title) {
    auto* group = new QGroupBox(title);
    groups.addWidget(group, 1);
    // A layout made with a widget is installed on it and belongs to it, so the reference is good
    // for as long as the group box lives.
    return *new QFormLayout(group);
}

TextField* AddField(QFormLayout& group, const QString& label) {
    auto* field = new TextField;
    group.addRow(label, field);
    return field;
}

}  // namespace

CToolExpandTimefileDialog::CToolExpandTimefileDialog(QWidget* parent) : ToolDialog(parent) {
    m_timeFile = AddFileRow("Time file");
    m_dataFile = AddFileRow("Data file");

    auto* groups = new QHBoxLayout;
    // The file rows must be there first, so that the column count spans their label, field and
    // button.
    Grid().addLayout(groups, Grid().rowCount(), 0, 1, Grid().columnCount());
    QFormLayout& data = AddGroup(*groups, "Data");
    m_treatment = AddField(data, "Treatment");
    m_subject = AddField(data, "Subject");
    QFormLayout& start = AddGroup(*groups, "Start");
    m_startTreatment = AddField(start, "Treatment");
    m_startTrigger = AddField(start, "Trigger count");
    m_triggerStep = AddField(start, "Trigger step");
    AddOkAndCancel();
}

ExpandRequest CToolExpandTimefileDialog::Request() const {
    return {.timeFile = PathIn(m_timeFile),
            .dataFile = PathIn(m_dataFile),
            .rows = {.treatment = m_treatment->Value(),
                     .subject = m_subject->Value(),
                     .startTreatment = m_startTreatment->Value(),
                     .startTrigger = m_startTrigger->Value()},
            .triggerStep = m_triggerStep->Value()};
}

QLineEdit* CToolExpandTimefileDialog::AddFileRow(const QString& label) {
    // Taken once, because adding the label already makes the grid grow, and the field and button
    // would land further down.
    const int row = Grid().rowCount();
    auto* field = new QLineEdit;
    Grid().addWidget(NewPlainLabel(label), row, 0);
    Grid().addWidget(field, row, 1);
    Grid().addWidget(NewChooseButton("Choose...", field, FileUse::Open), row, 2);
    return field;
}

}  // namespace murvel
