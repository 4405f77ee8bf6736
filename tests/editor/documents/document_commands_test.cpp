/*
 * Exercises the commands of an open document: checking, editing the general parameters, renaming
 * stages and starting a run. The tests act through the tree and scripted dialogs, then look at the
 * messages, beeps, saved files and the running game. Two rules recur: a passed check is remembered
 * until something changes, and a document cannot be changed while it runs. A start takes hold
 * before its questions are answered, so edits made while such a dialog is open are refused as
 * well.
 */
#include "messaging/events/questionnaire_events.h"
#include "tests/editor/trees/tree_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class DocumentCommandsTest : public TreeTest, private DocumentObserver {
protected:
    // Only the document that is open at this point is observed, so parameterChanges does not count
    // changes in documents shown later.
    DocumentCommandsTest() { document->AddObserver(*this); }

    void Start() {
        document->OnStart();
        Settle();
    }

    void BreakTheBid() {
        nodeDialogs.WillConfirm<QIVInfoItem>([](QIVInfoItem& item) { item.max = "Unknown"; });
        Select("Offer/Active/Form/Bid");
        tree->EditSelectedNode();
        // Clearing the selection matters: a test can then tell that the failed check selected the
        // faulty node by itself.
        Select("");
    }

    void FinishTreatment() {
        // Only the first subject submits, so this ends only for treatments that one subject can
        // play through.
        while (document->IsRunning()) {
            subjects[0].Submit();
            Settle();
        }
    }

    bool EditParameters(const std::function<bool(CGenParam&)>& edit) {
        nodeDialogs.onGeneralParameters = [&](CGenParam& parameters, const auto& admit) {
            // An edit that returns false stands for a cancelled dialog, and admit is then never
            // asked. Otherwise admit decides whether the new values are accepted.
            return edit(parameters) && admit(parameters);
        };
        Select("Background");
        return tree->EditSelectedNode();
    }

    int parameterChanges = 0;

private:
    void OnParametersChanged() override { ++parameterChanges; }
};

TEST_F(DocumentCommandsTest, AFailingCheckSelectsTheNodeAndStartsNothing) {
    Connect(1);
    BreakTheBid();
    Start();
    EXPECT_THAT(TakeMessages(), testing::Contains(HasSubstr("Maximum not defined")));
    EXPECT_EQ(tree->Selection(), &At("Offer/Active/Form/Bid"));
    EXPECT_FALSE(document->IsRunning() || folder.Has("@1.smx"));

    Show(OpenQuestionnaire(kSmallQuestionnaire));
    // Next is a button, and the last form may not contain one, so this paste makes the check fail
    // at Last.
    CopyAndPaste("First/Next", "Last");
    EXPECT_FALSE(document->OnCheck());
    EXPECT_THAT(TakeMessages(), ElementsAre("The last form may not contain a button."));
    EXPECT_EQ(tree->Selection(), &At("Last"));
}

TEST_F(DocumentCommandsTest, APassedCheckIsRememberedUntilTheNextChangeEvenInTheFile) {
    // Each real check now asks about the group without subjects.
    const auto realChecks = [this] { return world.dialogs.questions.size(); };
    world.dialogs.answers.assign(10, true);
    // Two groups for one subject leave a group empty, so every real check has to ask. The
    // assignment yields 2, which converts to true and confirms the dialog.
    EditParameters([](CGenParam& parameters) { return parameters.numGroups = 2; });
    EXPECT_TRUE(document->OnCheck() && document->Save() && workspace.Close(*document));
    Show(workspace.Open(document->GetPath()));
    EXPECT_TRUE(document->OnCheck());
    // The check after reopening asked nothing, so the pass was stored in the file and read back.
    EXPECT_EQ(realChecks(), 1);

    Treatment().NoteParametersChanged();
    // Two checks follow the change but only the first is a real one, which brings the count from 1
    // to 2.
    EXPECT_TRUE(document->OnCheck() && document->OnCheck());
    EXPECT_EQ(realChecks(), 2);
    BreakTheBid();
    EXPECT_FALSE(document->OnCheck() || document->OnCheck());
}

TEST_F(DocumentCommandsTest, TheParameterTableFollowsTheGeneralParametersAndNoWriteBackUndoesIt) {
    EXPECT_TRUE(EditParameters([](CGenParam& parameters) {
        parameters.numSubjects = 4;
        parameters.numActualPeriods = 3;
        return true;
    }));
    CPGXGameParam& table = Treatment().GetTreatment();
    EXPECT_EQ(table.GetNumSubjects(), 4);
    EXPECT_EQ(parameterChanges, 1);

    table.DeletePeriods(0, 1);
    // The table now has 3 - 1 = 2 periods and 4 - 2 = 2 subjects, while the general parameters
    // were confirmed with 3 and 4. The paste and the save below must not restore the old size.
    table.DeleteSubjects(0, 2);
    Treatment().NoteParametersChanged();
    CopyAndPaste("Result", "Result");
    ASSERT_TRUE(document->Save());
    const TreatmentFile saved = LoadTreatment(document->GetPath());
    EXPECT_EQ(saved.treatment->GetNumPeriods(), 2);
    EXPECT_EQ(saved.treatment->GetNumSubjects(), 2);
}

TEST_F(DocumentCommandsTest, RefusedOrCancelledParametersKeepOnlyConfirmedBankruptcyRules) {
    EXPECT_FALSE(
        EditParameters([](CGenParam& parameters) { return parameters.numSubjects = 2'000'000'000; }));
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("that many subjects")));
    EXPECT_FALSE(document->IsModified());

    EXPECT_FALSE(EditParameters([](CGenParam& parameters) {
        parameters.showUpFee = 9;
        parameters.bancruptRules.bancruptWaitText = "Wait";
        return false;
    }));
    const CGenParam& parameters = Treatment().GetTreatment().GetGenParam();
    // Although the dialog was cancelled, the bankruptcy text stays and marks the document as
    // modified. The show-up fee from the same dialog is dropped.
    EXPECT_EQ(parameters.bancruptRules.bancruptWaitText, "Wait");
    EXPECT_EQ(parameters.showUpFee, 0);
    EXPECT_EQ(parameters.numSubjects, 1);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(DocumentCommandsTest, RepeatedStageNamesGetTheFirstFreeNumber) {
    using Names = std::vector<std::string>;
    // A free number is one that no stage uses, including later ones: the second "A" skips "A 1",
    // which the third stage holds, and becomes "A 2". Names that differ only in case are not
    // repeats.
    const std::pair<Names, Names> cases[] = {{{"A", "A", "A 1"}, {"A", "A 2", "A 1"}},
                                             {{"B", "B", "B"}, {"B", "B 1", "B 2"}},
                                             {{"C", "c"}, {"C", "c"}}};
    for (const auto& [before, after] : cases) {
        CPGXGameParam treatment;
        for (const std::string& name : before) {
            treatment.GetBackground().stages.AddNew().name = name;
        }
        Show(OpenTreatment(treatment));
        // Renaming must keep both the selected node and its collapsed state. Child 0 is the
        // background, so this is the second stage.
        tree->Select(tree->Root().Child(2));
        tree->Selection()->expanded = false;
        Treatment().MakeStageNamesUnique();

        Names shown;
        for (int index = 1; index < tree->Root().ChildCount(); ++index) {
            shown.push_back(ObjectAs<QIVStage>(tree->Root().Child(index))->name);
        }
        EXPECT_EQ(shown, after);
        EXPECT_EQ(document->IsModified(), before != after);
        ASSERT_EQ(tree->Selection(), tree->Root().Child(2));
        EXPECT_FALSE(tree->Selection()->expanded);
    }
}

TEST_F(DocumentCommandsTest, AStartRunsTheEditedTreatmentAndLeavesItsNameAndMark) {
    Connect(1);
    const std::filesystem::path path = document->GetPath();
    tree->Move(At("Offer"), &At("Result"), Prefer::Sibling);
    for (const char* copy : {"@1.smx", "@2.smx"}) {
        Start();
        EXPECT_TRUE(document->IsRunning());
        // The run is written to a numbered copy that already has the unsaved move, so "Result"
        // comes first there. The document's own path and modified mark stay as they were.
        EXPECT_EQ(LoadTreatment(folder / copy).treatment->GetBackground().stages[0].name, "Result");
        FinishTreatment();
    }
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPath(), path);
    EXPECT_THAT(TakeMessages(), ElementsAre());
}

TEST_F(DocumentCommandsTest, ARunningTreatmentRefusesEveryChangeButCanBeCopiedAndSaved) {
    Connect(1);
    Start();
    const QIVStage* runningStage = &Treatment().GetTreatment().GetBackground().stages[0];
    nodeDialogs.WillConfirm();
    CopyAndPaste("Offer/Active", "Result/Active");
    CopyAndPaste("Result", "Offer");
    New("New Stage...");
    EXPECT_FALSE(tree->EditSelectedNode() || EditParameters([](CGenParam&) { return true; }));
    EXPECT_EQ(TakeBeeps(), 0);
    Select("Result");
    tree->Cut();
    tree->Move(At("Offer"), &At("Result"), Prefer::Sibling);
    // Cut and move beep once each, whereas the pastes, the new stage and the dialogs above were
    // refused silently.
    EXPECT_EQ(TakeBeeps(), 2);
    EXPECT_EQ(nodeDialogs.opened, 0);
    EXPECT_FALSE(document->IsModified() || workspace.Close(*document));
    EXPECT_THAT(TakeMessages(), ElementsAre());

    // This discards the remembered pass and forces a real check during the run. Neither that check
    // nor the save may rebuild the background, since the run is using its stages; the address
    // compared below shows it.
    Treatment().NoteParametersChanged();
    EXPECT_TRUE(document->OnCheck() && document->Save());
    EXPECT_EQ(&Treatment().GetTreatment().GetBackground().stages[0], runningStage);

    workspace.NewTreatment()->OnStart();
    workspace.NewQuestionnaire()->OnStart();
    const char* busy = "There is already a treatment or a questionnaire running.";
    EXPECT_THAT(TakeMessages(), ElementsAre(busy, busy));

    FinishTreatment();
    // The clipboard still holds the stage copied during the run, so copying worked although
    // pasting did not: 3 nodes become 4.
    tree->Paste();
    EXPECT_EQ(tree->Root().ChildCount(), 4);
}

TEST_F(DocumentCommandsTest, ADialogThatARunOvertakesChangesNothing) {
    Connect(1);
    // The run starts while the dialog is open, so the dialog was allowed to open but its
    // confirmation comes too late.
    nodeDialogs.WillConfirm<QIVStage>([this](QIVStage&) { Start(); });
    New("New Stage...");
    EXPECT_EQ(tree->Root().ChildCount(), 3);
    FinishTreatment();

    EXPECT_FALSE(EditParameters([this](CGenParam& parameters) {
        Start();
        return parameters.numSubjects = 2;
    }));
    EXPECT_THAT(TakeMessages(),
                ElementsAre("The parameters cannot be changed while the treatment is running."));
    EXPECT_FALSE(document->IsModified());
}

TEST_F(DocumentCommandsTest, FromItsStartOnTheTreatmentThatWasCheckedIsTheOneThatRuns) {
    // With a client too many, the start asks first, and meanwhile the experimenter goes on editing.
    Connect(2);
    Select("Result");
    world.dialogs.answers = {true};
    // These edits happen after the start has been requested but before its question is answered.
    // The deletion gives the one beep, the parameters give the message, and saving still works.
    world.dialogs.whileOpen = [this] {
        world.dialogs.whileOpen = nullptr;
        tree->DeleteSelected();
        nodeDialogs.onGeneralParameters = [](CGenParam& parameters, const auto& admit) {
            ++parameters.numActualPeriods;
            return admit(parameters);
        };
        EXPECT_FALSE(Treatment().OnGeneralParameters());
        EXPECT_TRUE(document->Save());
    };
    Start();
    EXPECT_EQ(TakeBeeps(), 1);
    EXPECT_THAT(TakeMessages(),
                ElementsAre("The parameters cannot be changed while the treatment is running."));
    const CPGXGameParam& running = session->Runs().GetCurrentGame()->GetGameParam();
    // Both stages and the single period are still there, so the run uses exactly what was checked
    // before the question appeared.
    EXPECT_EQ(running.GetBackground().stages.Count(), 2);
    EXPECT_EQ(running.GetGenParam().numActualPeriods, 1);
    EXPECT_EQ(LoadTreatment(folder / "@1.smx").treatment->GetBackground().stages.Count(), 2);

    FinishTreatment();
    EXPECT_EQ(SyncedBackground().stages.Count(), 2);
    Select("Result");
    tree->DeleteSelected();
    EXPECT_EQ(SyncedBackground().stages.Count(), 1);
}

TEST_F(DocumentCommandsTest, AStartThatIsRefusedAtItsTurnLeavesTheDocumentEditable) {
    Connect(2);
    world.dialogs.answers = {false};
    Start();
    // The start held the document only while it waited for the answer. Once it is declined, the
    // deletion below must go through without a beep.
    EXPECT_FALSE(document->IsRunning() || session->Runs().GetCurrentGame());
    Select("Result");
    tree->DeleteSelected();
    EXPECT_EQ(TakeBeeps(), 0);
    EXPECT_EQ(SyncedBackground().stages.Count(), 1);
}

TEST_F(DocumentCommandsTest, ARunningQuestionnaireRefusesChangesAndStaysOpen) {
    Connect(1);
    Start();
    FinishTreatment();
    Show(OpenQuestionnaire(kSmallQuestionnaire));
    Start();
    EXPECT_TRUE(document->IsRunning() && folder.Has("@1.smy"));
    EXPECT_EQ(subjects[0].view.form, 0);

    CopyAndPaste("First/Age", "Last");
    New("New Ruler");
    EXPECT_FALSE(tree->EditSelectedNode() || document->IsModified() || workspace.Close(*document));
    EXPECT_EQ(nodeDialogs.opened, 0);

    // The only subject reports that it is done, which ends the run and lets the document close.
    CGESMQuesterDone answers;
    answers.index = 0;
    subjects[0].Send(answers);
    Settle();
    EXPECT_TRUE(workspace.Close(*document));
}

}  // namespace
}  // namespace murvel::test
