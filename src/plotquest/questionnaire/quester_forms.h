// The screens of a questionnaire: question forms and the address form.
#pragma once

#include <string>
#include <vector>

#include "model/tree/node_list.h"
#include "plotquest/questionnaire/quester_elements.h"

namespace murvel {

class QIVQuesterScreen : public QIVStageTreeItem {
public:
    MURVEL_PERSISTENT("QIVQuesterScreen")

    // The answers are filed under it.
    std::string name;

    // Its buttons and its "Buttons" questions.
    virtual int CountButtons() const { return 0; }
    // Whether the subject gets a button with which to go on.
    virtual bool ShowsButton() const { return CountButtons() > 0; }

    void ResetPlacement() override { name.clear(); }
    // A form takes no part in a stage's input.
    bool HasInput() const override { return false; }
    void Serialize(CVersionArchive& archive) override;
};

// A question form.
class QIVQuesterQuestionnaire : public QIVQuesterScreen {
public:
    MURVEL_PERSISTENT("QIVQuesterQuestionnaire")

    std::string title;
    // Runs on the subject's record of "session" before the form is sent. Setting "Participate" to 0 passes
    // the form over.
    ProgramText program;
    NodeList<QuesterElement> elements;

    int CountButtons() const override;
    bool ShowsButton() const override;
    // Deletes the elements too.
    void ResetPlacement() override;
    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&elements}; }
};

// The address form. Its texts label the fields of the subject's address; an empty one hides its field.
class QIVQuesterAdress : public QIVQuesterScreen {
public:
    MURVEL_PERSISTENT("QIVQuesterAdress")
    // With the texts of the current language.
    QIVQuesterAdress();

    std::string title;
    std::string firstNameText;
    std::string lastNameText;
    std::string streetText;
    std::string zipCodeText;
    std::string locationText;
    std::string telText;
    std::string emailText;
    std::string furtherExpQuestionText;
    std::string furtherExpYesText;
    std::string furtherExpNoText;
    std::string buttonText;
    // These two are kept and edited, but not shown.
    std::string helpLabel;
    std::string helpText;
    // The further columns of the payment file. The check admits only numbers without input.
    NodeList<QuesterElement> elements;

    int CountButtons() const override { return 1; }
    // Questions.
    bool CanContain(const QIVStageTreeItem& node) const override;
    // Empties the name and the texts; the elements stay.
    void ResetPlacement() override;
    void Number(NodeIndex& index) override { TakeNextId(index); }
    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&elements}; }
};

}  // namespace murvel
