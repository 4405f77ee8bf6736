/*
 * Lays out two ways to go on and an amount, and turns the state of the widgets into a
 * BankruptcyDecision. OK leads to accept, which closes the dialog once the amount reads as a
 * finite number. Decision reads the widgets afresh, and as neither button starts out checked, it
 * can return nothing even after OK.
 */
#include "server/ui/bankruptcy_dialog.h"

#include <cmath>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "foundation/app/dialogs.h"
#include "platform/qt_conversions.h"

namespace murvel {

// The three input widgets start without a parent. NewChoiceGroup puts them into the group box,
// which then owns them.
CBancruptContinuationDialog::CBancruptContinuationDialog(std::string_view subject, QWidget* parent)
    : QDialog(parent),
      m_subjectContinues(new QRadioButton("Subject can continue")),
      m_amount(new QLineEdit("0")),
      m_otherContinues(new QRadioButton("Other subject continues")) {
    setWindowTitle("Bankruptcy Continuation");

    QLabel* name = NewPlainLabel(ToQString(subject));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel("Bankruptcy of subject"));
    heading->addWidget(name, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    // accept is virtual, so this reaches the override below with its check of the amount.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to its size hint, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(heading);
    layout->addWidget(NewChoiceGroup());
    layout->addWidget(buttons);
}

QWidget* CBancruptContinuationDialog::NewChoiceGroup() {
    auto* amountRow = new QHBoxLayout;
    // Indents the row by the button's circle and gap, so that it begins below the first choice's
    // text.
    amountRow->addSpacing(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                          style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
    amountRow->addWidget(new QLabel("Increase of credit limit (amount injected)"));
    amountRow->addWidget(m_amount);
    m_amount->setAlignment(Qt::AlignRight);

    // As children of the same box the two radio buttons exclude each other.
    auto* group = new QGroupBox("How to go on ? ");
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_subjectContinues);
    layout->addLayout(amountRow);
    layout->addWidget(m_otherContinues);
    return group;
}

std::optional<BankruptcyDecision> CBancruptContinuationDialog::Decision() const {
    using Choice = BankruptcyDecision::Choice;
    if (m_subjectContinues->isChecked()) {
        // The fallback to 0 matters when this is called without a successful accept.
        return BankruptcyDecision{Choice::SubjectContinues, Amount().value_or(0)};
    }
    if (m_otherContinues->isChecked()) {
        return BankruptcyDecision{Choice::OtherSubjectContinues};
    }
    return std::nullopt;
}

void CBancruptContinuationDialog::accept() {
    // The amount must be a number whichever way is chosen, even for the other subject, where it is
    // not used.
    if (Amount()) {
        QDialog::accept();
        return;
    }
    m_amount->selectAll();
    m_amount->setFocus();
    ShowMessage("Please enter a number.");
}

std::optional<double> CBancruptContinuationDialog::Amount() const {
    bool isNumber = false;
    const double amount = m_amount->text().toDouble(&isNumber);
    return isNumber && std::isfinite(amount) ? std::optional(amount) : std::nullopt;
}

}  // namespace murvel
