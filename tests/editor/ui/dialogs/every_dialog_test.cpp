// What holds for all dialogs alike, tried on documents that have every field off its default.
#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "editor/checks/treatment_check.h"
#include "editor/ui/dialogs/forms/forms.h"
#include "editor/ui/dialogs/parameter_dialogs.h"
#include "foundation/text/text.h"
#include "plotquest/text_format/document_text.h"
#include "tests/editor/ui/dialogs/dialog_test.h"
#include "tests/plotquest/support/document_bytes.h"
#include "tests/plotquest/support/full_documents.h"

namespace murvel::test {
namespace {

// One dialog together with the thing it edits. `open` can be called repeatedly and tells whether
// the edit was confirmed.
struct DialogCase {
    std::string name;
    std::function<bool()> open;
    // Whether the thing that it edits is the one of its kind that has every field off its default.
    bool isFull = true;
};

// For a click the value stays empty, because then no entered text can be looked for in the export.
struct Change {
    // The first line of the text that is entered, if any.
    std::string value;
    Script make;
};

QString WithoutIndex(const QString& radioName) {
    // Cuts exactly one character, so "startmode1" becomes "startmode". This holds for button
    // numbers from 0 to 9 only.
    return radioName.chopped(1);
}

// The ways of changing a control, of which the dialog has to accept one.
std::vector<Change> ChangesOf(const User& user, const QString& name) {
    std::vector<Change> changes;
    const auto enter = [&](const QString& text) {
        // Entering what is already there would change nothing, and the export could not differ.
        if (text != user.TextOf(name)) {
            changes.push_back(
                {text.section('\n', 0, 0).toStdString(), [=](const User& u) { u.Enter(name, text); }});
        }
    };
    const auto click = [&](const QString& button) {
        changes.push_back({"", [=](const User& u) { u.Click(button); }});
    };
    const QWidget* control = &user.Control(name);
    if (qobject_cast<const QCheckBox*>(control) != nullptr) {
        click(name);
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
        // Clicking the chosen button again changes nothing, so only its enabled neighbours are
        // offered.
        for (const QAbstractButton* other : radio->group()->buttons()) {
            if (other != radio && other->isEnabled()) {
                click(other->objectName());
            }
        }
    } else if (qobject_cast<const QComboBox*>(control) != nullptr) {
        // Two names are enough: if one is already selected, the other is left as a change.
        enter("contracts");
        enter("offers");
    } else {
        // The field's kind is unknown here, so the list holds one candidate for each: numbers, a
        // width in points, a condition, a colour, a variable, a program and several lines. The
        // caller goes through them until OK accepts one.
        for (const char* text : {"7", "7p", "7 > 0", "rgb(0.7,0,0)", "Period", "Fresh = 7;", "one\ntwo"}) {
            enter(text);
        }
    }
    return changes;
}

// Of a group of radio buttons, the chosen one stands for all.
bool EditsAField(const QWidget* control) {
    if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
        return radio->isChecked();
    }
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    // Buttons that can't be checked, such as those that open a chooser, hold no value themselves.
    return control->isEnabled() && (button == nullptr || button->isCheckable());
}

// The keyword under which a control's field is exported, or none for a heading or a block.
std::string KeywordOf(const User& user, const QString& name) {
    if (qobject_cast<QRadioButton*>(&user.Control(name)) != nullptr) {
        // These groups are named differently from the keyword of their field. For example,
        // "color1" is looked up as "color" and gives "buttoncolor", while a group missing here,
        // such as "type", is its own keyword.
        const std::map<QString, std::string> choices = {
            {"startmode", "startwaitforall"}, {"leavestage", "terminatestage"}, {"color", "buttoncolor"}};
        const auto choice = choices.find(WithoutIndex(name));
        return choice != choices.end() ? choice->second : WithoutIndex(name).toStdString();
    }
    const std::set<QString> unnamed = {"name", "program", "texts"};
    return unnamed.contains(name) ? "" : name.toStdString();
}

// Builds one case for each node of a full treatment and a full questionnaire and for the parameter
// dialogs. The cases refer to objects owned by the fixture, so each edit is made in place and can
// be seen in the saved bytes or the text export. `m_undo` is set anew whenever a case is opened.
class EveryDialogTest : public DialogTest {
protected:
    EveryDialogTest() {
        place.variables.SetScope(strGlobals, 0);
        // The variables have to exist before any dialog checks an expression that uses them.
        for (const char* variable : {"Owner", "Bid", "Seen", "Words", "ToX", "ToY"}) {
            place.variables.SetValue(variable, CValueReal());
        }
        place.variables.PushScope(strSubjects, 0);

        CLevelCounter path;
        // Parses the items' layouts, as their dialog does.
        CheckTreatment(*m_treatment, programs, path);
        CPGXGenParam& background = m_treatment->GetBackground();
        for (QIVStageTreeItem* node : background.Children()) {
            AddNode(*node, {});
        }
        AddNode(background.stages[0], {});
        for (QIVQuesterScreen& form : m_questionnaire.forms) {
            AddNode(form, {});
        }
        AddParameterDialogs();
    }

    // Both documents are included, so a dialog that changes something outside its own node is
    // noticed too.
    std::string Bytes() { return SavedBytes(*m_treatment) + SavedBytes(m_questionnaire); }

    // A multiset keeps repeated lines apart, and its sorted order is what the set difference below
    // requires.
    std::multiset<std::string> ExportedLines() {
        const std::string text =
            ExportTreatmentText(*m_treatment, "") + ExportQuestionnaireText(m_questionnaire);
        const std::vector<std::string_view> lines = Split(text, '\n');
        return {lines.begin(), lines.end()};
    }

    // Changes one control and confirms. The text export must differ in the line of the control's keyword.
    void ExpectChangeToArrive(const DialogCase& dialog, const QString& name) {
        SCOPED_TRACE(dialog.name + ": " + name.toStdString());
        const auto before = ExportedLines();
        std::string keyword;
        std::string value;
        ASSERT_TRUE(Play(dialog.open, [&](const User& user) {
            keyword = ToLower(KeywordOf(user, name));
            // Tries one change after another in the same open dialog. If OK accepts none, Play
            // cancels and the surrounding ASSERT fails.
            for (const Change& change : ChangesOf(user, name)) {
                change.make(user);
                value = ToLower(change.value);
                if (user.PressOk()) {
                    return;
                }
            }
        })) << testing::PrintToString(TakeMessages());

        std::vector<std::string> changed;
        // Keeps the lines found in only one of the two exports, so a changed field appears with
        // both its old and its new line.
        std::ranges::set_symmetric_difference(before, ExportedLines(), std::back_inserter(changed));
        std::ranges::transform(changed, changed.begin(), ToLower);
        using testing::HasSubstr;
        // For the field "min" and the text "7" this looks for a line that has "\tmin = " and "7"
        // in it. After a click the keyword alone has to do, and for a control without a keyword
        // only the entered text counts.
        const std::string entry = value.empty() || keyword.empty() ? keyword : "\t" + keyword + " = ";
        EXPECT_THAT(changed, testing::Contains(testing::AllOf(HasSubstr(entry), HasSubstr(value))));
        // Refused attempts may have left messages, which must not spill over to the next control.
        TakeMessages();
        // Each control starts from the full document again, whatever the previous one did.
        m_undo();
    }

    std::vector<DialogCase> cases;

private:
    void AddNode(QIVStageTreeItem& node, NodePath ancestors) {
        // Brings the node into the state that OK would leave it in; otherwise confirming without a
        // change would already alter the bytes.
        TidyAsOkDoes(node);
        const auto* table = NodeAs<QIVDatabaseInfo>(&node);
        const auto* list = NodeAs<QIVShowContractWindow>(&node);
        const std::string name = std::string(node.StoredName()) +
                                 (list != nullptr && list->tableLayout == TableLayout::List ? " (list)" : "");
        // The first node of each name counts as the full one. The order of the test matters: a
        // built-in table stops before the insertion, so it doesn't use up the name for the first
        // table that isn't built in.
        const bool isFull = (table == nullptr || !table->builtIn) && m_names.insert(name).second;
        // The lambda copies the ancestors before the node is added to them, so its dialog sees
        // only what lies above it.
        cases.push_back({name, [=, this, &node] { return EditInPlace(node, ancestors); }, isFull});

        ancestors.push_back(&node);
        for (QIVStageTreeItem* child : node.Children()) {
            AddNode(*child, ancestors);
        }
    }

    static void TidyAsOkDoes(QIVStageTreeItem& node) {
        if (auto* button = NodeAs<QIVContractButton>(&node)) {
            // A button with both flags set loses this one on OK, because the dialog can show only
            // one choice.
            button->terminateStage = false;
        } else if (auto* ruler = NodeAs<QIVQuesterRuler>(&node)) {
            ruler->ComputeLayout(100);
        }
    }

    // As in a tree, the dialog gets a node without its children. They keep their addresses meanwhile.
    bool EditInPlace(QIVStageTreeItem& node, const NodePath& ancestors) {
        place.ancestors = ancestors;
        return VisitNode<AllNodeClasses>(node, [&]<class Node>(Node& typed) {
            // The copy is shared because a std::function must be copyable and the undo step
            // outlives this call.
            const auto original = std::shared_ptr(CloneEmptyObject(typed));
            // The children are set aside for the undo as well, since assigning the whole node
            // would otherwise overwrite its lists.
            m_undo = [&typed, original] { WithoutChildren(typed, [&] { typed = *original; }); };
            bool confirmed = false;
            WithoutChildren(typed, [&] { confirmed = dialogs.EditNode(typed, place); });
            return confirmed;
        });
    }

    static void WithoutChildren(QIVStageTreeItem& node, const std::function<void()>& action) {
        std::vector<QIVStageTreeItemArray*> lists = node.ChildLists();
        if (auto* stage = NodeAs<QIVStage>(&node)) {
            // The boxes of a stage's two screens are added here so that they are set aside too.
            lists.insert(lists.end(), {&stage->activeScreen.boxes, &stage->waitingScreen.boxes});
        }
        std::vector<std::pair<QIVStageTreeItemArray*, std::unique_ptr<QIVStageTreeItem>>> children;
        for (QIVStageTreeItemArray* list : lists) {
            while (!list->IsEmpty()) {
                // Taking from the front and appending later restores the original order within
                // each list.
                children.emplace_back(list, list->TakeAt(0));
            }
        }
        action();
        for (auto& [list, child] : children) {
            list->Append(std::move(child));
        }
    }

    template <class Value, class Function>
    void AddParameterDialog(const char* name, Value& value, Function open) {
        cases.push_back({name, [this, &value, open] {
                             // The original is copied at each opening, not when the case is added,
                             // so undo leads back to the state just before the edit.
                             m_undo = [&value, original = value] { value = original; };
                             return open(value);
                         }});
    }

    // The general parameters come last, because their counts resize the table.
    void AddParameterDialogs() {
        CPGXGameParam& table = *m_treatment;
        const ParameterPlace where{table.GetBackground(), programs};
        AddParameterDialog("period", table.GetPeriodRow(0),
                           [=](auto& row) { return EditPeriod(row, where); });
        AddParameterDialog("role", table.GetRole(0), [=](auto& role) { return EditRole(role, where); });
        AddParameterDialog("cell", table.GetCell(0, 0), [=, &table](auto& cell) {
            return EditCell(cell, table.GetPeriodRow(0), table.GetRole(0), where);
        });
        // The bankruptcy rules are otherwise reached through a button of the general parameters.
        // Running their form directly lets their controls be tried like all others.
        AddParameterDialog("bankruptcy", table.GetGenParam().bancruptRules, [](QIVBancruptRules& rules) {
            Edit<QIVBancruptRules> edit(rules, &QIVBancruptRules::Check);
            return form::RunForm(form::MakeForm(edit.draft), edit);
        });
        AddParameterDialog("general", table.GetGenParam(), [this](CGenParam& parameters) {
            const bool confirmed = dialogs.EditGeneralParameters(parameters, [](auto&) { return true; });
            // Changed counts must reach the table before anything exports or saves it.
            m_treatment->SyncWithGenParam();
            return confirmed;
        });
    }

    std::unique_ptr<CPGXGameParam> m_treatment = MakeFullTreatment();
    QIVQuester m_questionnaire = MakeFullQuestionnaire();
    std::set<std::string> m_names;
    // Takes back the last edit.
    std::function<void()> m_undo;
};

TEST_F(EveryDialogTest, ConfirmingLeavesTheBytesUnchanged) {
    const std::string before = Bytes();
    for (const DialogCase& dialog : cases) {
        ASSERT_TRUE(Play(dialog.open, &User::PressOk))
            << dialog.name << testing::PrintToString(TakeMessages());
        // Compared inside ASSERT_TRUE so that a failure prints the name of the dialog and not two
        // whole documents.
        ASSERT_TRUE(Bytes() == before) << dialog.name;
    }
    EXPECT_THAT(TakeMessages(), testing::IsEmpty());
}

TEST_F(EveryDialogTest, CancelChangesNothing) {
    const std::string before = Bytes();
    for (const DialogCase& dialog : cases) {
        const bool confirmed = Play(dialog.open, [](const User& user) {
            for (const QWidget* control : user.Controls()) {
                // Asked right before each change, because an earlier change may have disabled or
                // unchecked a later control.
                if (EditsAField(control)) {
                    ChangesOf(user, control->objectName()).front().make(user);
                }
            }
            user.PressCancel();
        });
        ASSERT_FALSE(confirmed) << dialog.name;
        ASSERT_TRUE(Bytes() == before) << dialog.name;
    }
}

TEST_F(EveryDialogTest, EachControlEditsTheFieldThatItIsNamedAfter) {
    for (const DialogCase& dialog : cases) {
        // Nodes that repeat a class may have fields at their defaults, where a change need not
        // show up in the export.
        if (!dialog.isFull) {
            continue;
        }
        std::vector<QString> names;
        // This first opening only collects names and is cancelled by Play. Each control then gets
        // an opening of its own.
        Play(dialog.open, [&](const User& user) {
            for (const QWidget* control : user.Controls()) {
                if (EditsAField(control)) {
                    names.push_back(control->objectName());
                }
            }
        });
        EXPECT_FALSE(names.empty()) << dialog.name;
        for (const QString& name : names) {
            ExpectChangeToArrive(dialog, name);
        }
    }
}

TEST_F(EveryDialogTest, NothingIsCutOffAndTheTabKeyMovesOnInReadingOrder) {
    for (const DialogCase& dialog : cases) {
        SCOPED_TRACE(dialog.name);
        Play(dialog.open, [](const User& user) {
            // An empty rectangle has its right and bottom edges at -1, so the first control passes
            // wherever it lies inside the dialog.
            QRect previous;
            for (const QWidget* control : user.Controls()) {
                if (!control->isVisible()) {
                    continue;
                }
                SCOPED_TRACE(control->objectName().toStdString());
                // Controls may sit in nested containers, so positions are translated to the dialog
                // before they are compared.
                const QRect area(control->mapTo(&user.dialog, QPoint()), control->size());
                EXPECT_TRUE(user.dialog.rect().contains(area));
                // Growing the size to the minimum hint changes nothing exactly when the control is
                // already large enough in both directions.
                EXPECT_EQ(area.size().expandedTo(control->minimumSizeHint()), area.size());
                // The next control has to begin to the right of the previous one or below it. One
                // that is further left is accepted only if it starts lower than the previous one
                // ends.
                EXPECT_TRUE(area.left() > previous.right() || area.top() > previous.bottom());
                previous = area;
            }
        });
    }
}

}  // namespace
}  // namespace murvel::test
