/*
 * Checks a questionnaire in three passes over its forms: first the contents of each form, then the
 * buttons, then the names. The passes and the loops over the elements share CheckEach, which keeps
 * the index path in step, so that a failure leaves the path at the faulty node. All forms are
 * checked against one context, so what the program of an earlier form assigns can be read in later
 * ones. A single node can be checked as well, with rules for questions, rulers and buttons that
 * the passes do not apply.
 */
#include "editor/checks/questionnaire_check.h"

#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "calc/language/text_functions.h"
#include "editor/checks/check_walk.h"
#include "foundation/text/standard_names.h"
#include "plotquest/node_classes.h"

namespace murvel {
namespace {

// Runs `check` on each node under a level of the path, which stays open after a failure.
template <class Node, class Check>
bool CheckEach(const NodeList<Node>& nodes, CLevelCounter& path, Check check) {
    // Nested calls build up the path: if the third element of the second form fails, the path
    // reads 1, 2, as the indices start at zero. An empty list passes and leaves the path as it
    // was.
    path.Push();
    for (int index = 0; index < nodes.Count(); ++index) {
        path.SetCurrent(index);
        if (!check(nodes[index], index)) {
            return false;
        }
    }
    path.Pop();
    return true;
}

// Accepts only output items of type Number that have a variable. The cast comes first, because the
// later tests read members that other elements lack. The index is unused but is part of the
// signature that CheckEach calls.
bool CheckPaymentColumn(const QuesterElement& element, int /*index*/) {
    const auto refuse = [](std::string_view rule) {
        return Refuse(fmt::format("{} (Items are used for paymentfile.)", rule));
    };
    const auto* item = NodeAs<QIVQuesterItem>(&element);
    if (item == nullptr) {
        return refuse("Only items are allowed in address screens.");
    }
    if (item->type != QuestionType::Number) {
        return refuse("Only numbers are allowed in address screens.");
    }
    if (item->variable.empty()) {
        return refuse("Item in address screens must have a variable name.");
    }
    return !item->input || refuse("Only output items are allowed in address screens.");
}

// The answer texts are needed only if the question about further experiments has a text; the
// button label is needed in any case.
bool CheckAddressForm(const QIVQuesterAdress& form, CLevelCounter& path) {
    const auto needsAnswer = [](std::string_view answer) {
        return Refuse(fmt::format("If you want to ask whether the subject wants to participate in further "
                                  "experiments, you have to provide a text for the answer {}",
                                  answer));
    };
    if (!form.furtherExpQuestionText.empty() && form.furtherExpYesText.empty()) {
        return needsAnswer("\"yes\".");
    }
    if (!form.furtherExpQuestionText.empty() && form.furtherExpNoText.empty()) {
        return needsAnswer("\"no\"..");
    }
    if (form.buttonText.empty()) {
        return Refuse("The button must have a label.");
    }
    return CheckEach(form.elements, path, CheckPaymentColumn);
}

bool CheckQuestionForm(const QIVQuesterQuestionnaire& form, CMultiVarTable& context, CLevelCounter& path) {
    // Set anew for each form, so that every program starts in the first session record, whatever
    // was checked before.
    context.SetScope(strSession, 0);
    if (form.name.empty()) {
        return Refuse("The questionnaire must have a name.");
    }
    // Must precede the elements: output items may show variables that this program assigns, and
    // the context has them only after this call.
    if (!CheckProgramText(form.program, context)) {
        return Refuse(fmt::format("Error in progrm in questionnaire \"{}\".", form.name));
    }
    // Holds views into the items' own strings, so the form must not change during the loop. The
    // set is new for each form, so two forms may use the same variable.
    std::set<std::string_view> answers;
    return CheckEach(form.elements, path, [&](const QuesterElement& element, int /*index*/) {
        const auto* item = NodeAs<QIVQuesterItem>(&element);
        if (item == nullptr || item->variable.empty()) {
            return true;
        }
        if (item->input) {
            // The insertion fails for a name already present, so with "age" in two input items the
            // second is the one refused.
            return answers.insert(item->variable).second ||
                   Refuse(fmt::format("In questionnaire \"{}\", the name of variable \"{}\" is not unique.",
                                      form.name, item->variable));
        }
        // The variable of an output item is checked as an expression, not as a bare name, and may
        // repeat the name of another item.
        return CheckExpressionText(item->variable, context) ||
               Refuse(fmt::format("In questionnaire \"{}\", error in expression \"{}\".", form.name,
                                  item->variable));
    });
}

bool CheckForm(const QIVStageTreeItem& form, CMultiVarTable& context, CLevelCounter& path) {
    if (const auto* questions = NodeAs<QIVQuesterQuestionnaire>(&form)) {
        return CheckQuestionForm(*questions, context, path);
    }
    const auto* address = NodeAs<QIVQuesterAdress>(&form);
    // A form of any other kind passes without a check.
    return address == nullptr || CheckAddressForm(*address, path);
}

// With three forms, the first two need exactly one button each and the third must have none. A
// single form is also the last one, so it may not have a button.
bool CheckButtons(const NodeList<QIVQuesterScreen>& forms, CLevelCounter& path) {
    return CheckEach(forms, path, [&](const QIVQuesterScreen& form, int index) {
        if (index == forms.Count() - 1) {
            return form.CountButtons() == 0 || Refuse("The last form may not contain a button.");
        }
        if (!form.ShowsButton()) {
            return Refuse(fmt::format("The form {} ({}) has no button.", index + 1, form.name));
        }
        return form.CountButtons() == 1 ||
               Refuse(fmt::format("The form {} ({}) has more than one button.", index + 1, form.name));
    });
}

// Only question forms enter the set; forms of other kinds pass, even with equal names.
bool CheckFormNames(const NodeList<QIVQuesterScreen>& forms, CLevelCounter& path) {
    std::set<std::string_view> names;
    return CheckEach(forms, path, [&](const QIVQuesterScreen& form, int index) {
        return NodeAs<QIVQuesterQuestionnaire>(&form) == nullptr || names.insert(form.name).second ||
               Refuse(fmt::format("The name of form {} ({}) is not unique.", index + 1, form.name));
    });
}

bool CheckQuestion(QIVQuesterItem& item) {
    // Has to come first, since the tests below count the options that it parses out of the item's
    // text.
    item.ParseOptions();
    const bool hasTwoOptions = item.options.size() == 2;
    if (!item.input && item.type == QuestionType::RadioLineHeader) {
        return hasTwoOptions || Refuse("Radiolineheaders must have two text lines in the Options field.");
    }
    // Relies on the order of the enumerators: a type placed before Number or after RadioLineHeader
    // is refused, for input items too.
    const bool isKnownType = item.type >= QuestionType::Number && item.type <= QuestionType::RadioLineHeader;
    if (!isKnownType || (!item.input && item.type != QuestionType::Number)) {
        return Refuse("Only numbers and radiolineheaders can be non input items.");
    }
    if (item.type == QuestionType::RadioLine && item.longFormat && !hasTwoOptions) {
        return Refuse("Long radiolines must have two option texts.");
    }
    if (item.type == QuestionType::CheckBox && item.options.empty()) {
        return Refuse("Checkboxes must have at least one option text.");
    }
    return true;
}

}  // namespace

CMultiVarTable MakeQuestionnaireContext(const CMultiVarTable& database) {
    // A scratch table for the default values. They are copied below only where the session lacks
    // the variable, so values of a running session win: a "Participate" of 0 stays 0, and a
    // missing one becomes 1.
    CMultiVarTable builtIn;
    QIVDatabaseInfo(strSession).CreateVariables(builtIn, CGenParam());
    builtIn.SetValue(strPeriod, CValueReal());
    builtIn.SetValue(strParticipate, CValueReal(1));

    CMultiVarTable context;
    context.ShareClockAndGeneratorOf(database);
    const CVarTable* running = database.FindTable(strSession);
    CVarTable& session = context.AddTable(strSession, running != nullptr ? *running : CVarTable());
    // An empty table has no record yet, but the new variables and the scope on record 0 need one.
    session.EnsureRecord();
    for (const std::string& name : builtIn.FindTable(strSession)->GetNames()) {
        if (session.FindRow(name) < 0) {
            // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the name comes from that table
            session.AddVariable(name, *builtIn.FindCell(name));
        }
    }
    context.SetScope(strSession, 0);
    return context;
}

bool CheckQuestionnaire(const QIVQuester& questionnaire, const CMultiVarTable& database,
                        CLevelCounter& path) {
    const NodeList<QIVQuesterScreen>& forms = questionnaire.forms;
    path.Clear();
    if (forms.IsEmpty()) {
        return Refuse("There must be at least one question form.");
    }
    CMultiVarTable context = MakeQuestionnaireContext(database);
    const auto checkForm = [&](const QIVQuesterScreen& form, int /*index*/) {
        return CheckForm(form, context, path);
    };
    // Each pass covers all forms before the next begins, so a faulty element in the last form is
    // reported before a missing button in the first.
    return CheckEach(forms, path, checkForm) && CheckButtons(forms, path) && CheckFormNames(forms, path);
}

bool CheckQuesterNode(QIVStageTreeItem& node, CMultiVarTable& context) {
    constexpr int kTrialWidth = 100;
    // Needed by CheckForm, but dropped at the end: the caller learns only whether the node passed.
    CLevelCounter path;
    // The first lambda also takes elements of kinds not listed in the call below; CheckForm lets
    // them pass.
    const auto check = Overloaded{
        [&](QIVStageTreeItem& form) { return CheckForm(form, context, path); },
        [](QIVQuesterItem& item) { return CheckQuestion(item); },
        [](QIVQuesterRuler& ruler) { return ruler.ComputeLayout(kTrialWidth); },
        [](QIVQuesterButton& button) {
            return !button.name.empty() || Refuse("The button must have a name.");
        },
    };
    return VisitNode<NodeClasses<QIVQuesterItem, QIVQuesterRuler, QIVQuesterButton>>(node, check);
}

}  // namespace murvel
