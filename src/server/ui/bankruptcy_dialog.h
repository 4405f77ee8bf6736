// Asks the experimenter how to go on with a bankrupt subject.
#pragma once

#include <optional>
#include <string_view>

#include <QDialog>

#include "server/session_run.h"

class QLineEdit;
class QRadioButton;

namespace murvel {

class CBancruptContinuationDialog : public QDialog {
    Q_OBJECT

public:
    CBancruptContinuationDialog(std::string_view subject, QWidget* parent);

    // Nothing while neither way is chosen.
    std::optional<BankruptcyDecision> Decision() const;

    void accept() override;

private:
    QWidget* NewChoiceGroup();
    std::optional<double> Amount() const;

    QRadioButton* m_subjectContinues;
    QLineEdit* m_amount;
    QRadioButton* m_otherContinues;
};

}  // namespace murvel
