// The general parameters and the bankruptcy rules.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include <QWidget>

#include "editor/ui/dialogs/forms/forms.h"

namespace murvel::form {
namespace {

// Passed to Lines in place of its default of three, which keeps the three groups of questions low.
constexpr int kQuestionLines = 2;

// Gives a row of two cells, the entry with its label and then the consequence. Wide lets the
// consequence begin in the second label column, as it has no label itself. AlignAnswers relies on
// it being the last cell.
Part Answer(const QString& label, const char* name, std::string& text, const QString& consequence) {
    return Row({Text(label, name, text), Label(consequence).Wide()});
}

// The two questions stand in groups of their own. Their answers line up when what follows each answer takes
// the same room.
void AlignAnswers(std::initializer_list<const Parts*> questions) {
    // Rows with a single cell, such as the question's own text, have no consequence and are left
    // out.
    std::vector<QWidget*> consequences;
    for (const Parts* answers : questions) {
        for (const Part& answer : *answers) {
            if (answer.cells.size() > 1) {
                consequences.push_back(answer.cells.back().widget);
            }
        }
    }
    // Two passes are needed, because the widest text is known only after all have been measured.
    // With hints of 240, 310 and 200 pixels, each gets a least width of 310. Without any
    // consequences nothing is changed.
    int widest = 0;
    for (const QWidget* consequence : consequences) {
        widest = std::max(widest, consequence->sizeHint().width());
    }
    for (QWidget* consequence : consequences) {
        consequence->setMinimumWidth(widest);
    }
}

}  // namespace

// The entries write straight into `parameters`, which must therefore outlive the dialog. The
// bankruptcy rules are not bound here: their button only calls `editBancruptRules`, which gets a
// widget to serve as the parent of what it opens.
Form MakeForm(CGenParam& parameters, const std::function<void(QWidget* parent)>& editBancruptRules) {
    const Parts rows = {
        Integer("Number of subjects", "numsubjects", parameters.numSubjects),
        Integer("Number of groups", "numgroups", parameters.numGroups),
        Integer("# practice periods", "numpracticeperiods", parameters.numPracticePeriods),
        Integer("# paying periods", "numactualperiods", parameters.numActualPeriods),
        Separator(),
        Real("Exch. rate [Fr./ECU]", "exchangerate", parameters.exchangeRate),
        Real("Lump sum payment [ECU]", "startendowment", parameters.startEndowment),
        Real("Show up fee [Fr.]", "showupfee", parameters.showUpFee),
        Button("Bankruptcy rules...", "bankruptcyRules", editBancruptRules),
        Columns({
            Group("Compatibility",
                  {Check("first boxes on top", "firstBoxesOnTop", parameters.firstBoxesOnTop)}),
            Group("Options", {Check("without Autoscope", "noAutoscope", parameters.noAutoscope)}),
        }),
    };
    return {"General Parameters", rows};
}

// Both lists of answers are built before the groups, since AlignAnswers has to compare the
// consequences of the two questions with each other.
Form MakeForm(QIVBancruptRules& rules) {
    const Parts showUpFee = {
        Lines("Text", "showupfeeawaytext", rules.showUpFeeAwayText, kQuestionLines),
        Answer("yes", "showupfeeawayyestext", rules.showUpFeeAwayYesText,
               "Show up fee is invested and experiment goes on"),
        Answer("no", "showupfeeawaynotext", rules.showUpFeeAwayNoText,
               "Message \"BancruptShowupNo\" appers in client's table*"),
    };
    const Parts goOn = {
        Lines("Text", "moneyawaytext", rules.moneyAwayText, kQuestionLines),
        Answer("yes", "moneyawayyestext", rules.moneyAwayYesText,
               "Message \"BancruptMoreYes\" appers in client's table*"),
        Answer("no", "moneyawaynotext", rules.moneyAwayNoText,
               "Message \"BancruptMoreNo\" appers in client's table*"),
    };
    // Changes the widgets themselves, so the copies of the parts that go into the groups below
    // have the new least width too. It comes before the dialog is made, whose natural size then
    // allows for it.
    AlignAnswers({&showUpFee, &goOn});
    const Parts rows = {
        Group("Do you invest your show up fee ?", showUpFee),
        Group("Do you want to go on", goOn),
        Group("Please wait until the experimenter unlocks your PC.",
              {Lines("Text", "bancruptwaittext", rules.bancruptWaitText, kQuestionLines)}),
        Label("* The experimenter can either\n   - give permission to go on (give a credit)\n"
              "   - replace the subject (nullify payoffs)"),
    };
    return {"Bankruptcy Rules", rows};
}

}  // namespace murvel::form
