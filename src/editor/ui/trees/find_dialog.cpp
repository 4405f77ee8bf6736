/*
 * Fills a form from a CFindInfo and reads the answers back as a new one. The widgets hold the
 * state in between: the constructor sets them from the given info, and Info() reads them out
 * whenever it is asked, without regard to whether the dialog was accepted. The caller's info stays
 * as it was, so it is for the caller to take over the answers.
 */
#include "editor/ui/trees/find_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "platform/text_fields.h"

namespace murvel {
namespace {

constexpr int kTextWidthInCharacters = 44;

}  // namespace

CFindDialog::CFindDialog(const CFindInfo& info, QWidget* parent)
    : QDialog(parent),
      m_text(new TextField),
      m_down(new QRadioButton("Down")),
      m_wordOnly(new QCheckBox("Word only")),
      m_matchCase(new QCheckBox("Match Case")) {
    setWindowTitle("Find...");
    auto* label = new QLabel("Find what:");
    // Needs no member: radio buttons with the same parent exclude each other, so an unchecked
    // m_down tells Info() that Up is chosen.
    auto* up = new QRadioButton("Up");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Adding the widgets to this layout makes them children of the dialog. That settles who
    // deletes them and puts them in one window, which setTabOrder() below requires.
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_text, 0, 1, 1, 2);
    grid->addWidget(up, 1, 1);
    grid->addWidget(m_down, 2, 1);
    grid->addWidget(m_wordOnly, 1, 2);
    grid->addWidget(m_matchCase, 2, 2);
    grid->addWidget(buttons, 3, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    label->setBuddy(m_text);
    // In reading order, whichever direction is chosen.
    setTabOrder(m_text, up);
    setTabOrder(up, m_down);
    setTabOrder(m_down, m_wordOnly);
    setTabOrder(m_wordOnly, m_matchCase);
    setTabOrder(m_matchCase, buttons);
    m_text->setMinimumWidth(kTextWidthInCharacters * fontMetrics().averageCharWidth());
    m_text->SetValue(info.text);
    m_text->selectAll();
    (info.downward ? m_down : up)->setChecked(true);
    m_wordOnly->setChecked(info.wordOnly);
    m_matchCase->setChecked(info.matchCase);
}

CFindInfo CFindDialog::Info() const {
    return {.text = m_text->Value(),
            .downward = m_down->isChecked(),
            .matchCase = m_matchCase->isChecked(),
            .wordOnly = m_wordOnly->isChecked()};
}

}  // namespace murvel
