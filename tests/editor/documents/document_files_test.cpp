/*
 * Follows documents through their files: naming, saving, reopening, closing, exporting and
 * importing. The file chooser and the save question are scripted with queues of answers that are
 * used up in order, so the sequence of calls in a test must match its list. The recorded window
 * calls show whether a document was shown or closed. Failures are held to one standard: they give
 * a message and leave the document and the file on disk as they were.
 */
#include "foundation/io/file.h"
#include "tests/editor/trees/tree_test.h"
#include "tests/server/full_disk.h"

namespace murvel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class DocumentFilesTest : public TreeTest {
protected:
    // The fixture has already opened a document, and the window calls from that would upset the
    // exact comparisons below.
    DocumentFilesTest() { windows.calls.clear(); }

    void Delete(std::string_view path) {
        Select(path);
        tree->DeleteSelected();
    }

    void CloseAndOpen() {
        // The closed document is still held here, so its path can be read to open it again. Show
        // then moves the fixture on to the reopened copy.
        ASSERT_TRUE(workspace.Close(*document));
        Show(workspace.Open(document->GetPath()));
    }
};

TEST_F(DocumentFilesTest, ANewDocumentIsUntitledUntilItIsSaved) {
    workspace.NewTreatment();
    workspace.NewTreatment();
    const auto questionnaire = workspace.NewQuestionnaire();
    EXPECT_THAT(windows.calls, ElementsAre("show Untitled Treatment 1", "show Untitled Treatment 2",
                                           "show Untitled Questionnaire 1"));
    // The chooser has no answer ready, which counts as cancelling, so a document without a path
    // stays unsaved.
    EXPECT_FALSE(questionnaire->Save());

    world.fileChooser.WillChoose(folder / "forms.smy");
    // Only the first of these two saves asks for a name; the second uses the path it got. With the
    // cancelled one that makes two requests.
    EXPECT_TRUE(questionnaire->Save() && questionnaire->Save());
    ASSERT_EQ(world.fileChooser.requests.size(), 2);
    EXPECT_EQ(world.fileChooser.requests[1].proposal, "Untitled Questionnaire 1.smy");
    EXPECT_EQ(questionnaire->GetTitle(), "forms.smy");
    EXPECT_EQ(windows.recentFiles.back(), folder / "forms.smy");
    // The length is given because the text contains zero bytes and would otherwise end at the
    // first of them.
    EXPECT_EQ(folder.Read("forms.smy"), std::string("\x26\0\0\0\0\0\0\0\0\0\0\0", 12));
}

TEST_F(DocumentFilesTest, ATreatmentKeepsItsEditsAndItsViewState) {
    Delete("Result");
    At("Offer/Active").expanded = false;
    Treatment().RowHeights() = {30, 44};
    ASSERT_TRUE(document->Save());
    EXPECT_FALSE(document->IsModified());

    CloseAndOpen();
    EXPECT_EQ(tree->Root().ChildCount(), 2);
    // Only the collapsed node comes back collapsed; its child is still expanded, so the state is
    // kept for each node separately.
    EXPECT_FALSE(At("Offer/Active").expanded);
    EXPECT_TRUE(At("Offer/Active/Form").expanded);
    EXPECT_THAT(Treatment().RowHeights(), ElementsAre(30, 44));
}

TEST_F(DocumentFilesTest, AQuestionnaireKeepsItsEditsAndItsViewState) {
    Show(OpenQuestionnaire(kSmallQuestionnaire));
    Delete("First/Age");
    At("First").expanded = false;
    world.fileChooser.WillChoose(folder / "COPY.SMY");
    ASSERT_TRUE(document->SaveAs());

    CloseAndOpen();
    EXPECT_EQ(Below("First"), "Next");
    EXPECT_FALSE(At("First").expanded);
}

TEST_F(DocumentFilesTest, EitherKindOfDocumentReopensUnderAnyName) {
    const std::shared_ptr<Document> treatment = document;
    world.fileChooser.WillChoose(folder / "treatment.smy");
    ASSERT_TRUE(treatment->SaveAs());
    Show(OpenQuestionnaire(kSmallQuestionnaire));
    world.fileChooser.WillChoose(folder / "forms.txt");
    ASSERT_TRUE(document->SaveAs());
    ASSERT_TRUE(workspace.Close(*treatment) && workspace.Close(*document));

    const auto reopenedTreatment = workspace.Open(folder / "treatment.smy");
    const auto reopenedQuestionnaire = workspace.Open(folder / "forms.txt");
    ASSERT_TRUE(reopenedTreatment && reopenedQuestionnaire);
    // The file names suggest the wrong kind on purpose: the type must come from the content and
    // not from the extension.
    EXPECT_EQ(&reopenedTreatment->GetType(), &kTreatmentType);
    EXPECT_EQ(reopenedTreatment->GetTree().Root().ChildCount(), 3);
    EXPECT_EQ(&reopenedQuestionnaire->GetType(), &kQuestionnaireType);
    EXPECT_EQ(reopenedQuestionnaire->GetTree().Root().ChildCount(), 2);
    EXPECT_THAT(TakeMessages(), ElementsAre());
}

TEST_F(DocumentFilesTest, SaveAsRefusesTheFileOfAnotherOpenDocument) {
    const std::filesystem::path taken = document->GetPath();
    const std::string before = ReadWholeFile(taken);
    Show(OpenQuestionnaire(kSmallQuestionnaire));
    const std::filesystem::path own = document->GetPath();
    Delete("First/Age");
    // The extra "." spells the same file differently, so the refusal cannot rest on comparing the
    // path texts.
    world.fileChooser.WillChoose(folder.Path() / "." / taken.filename());
    EXPECT_FALSE(document->SaveAs());
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("is open as another document")));
    EXPECT_TRUE(ReadWholeFile(taken) == before);
    EXPECT_EQ(document->GetPath(), own);
    EXPECT_TRUE(document->IsModified());

    // Its own file is no conflict: saving there works like an ordinary save and clears the
    // modified mark.
    world.fileChooser.WillChoose(own);
    EXPECT_TRUE(document->SaveAs());
    EXPECT_FALSE(document->IsModified());
}

TEST_F(DocumentFilesTest, AFileThatIsOpenIsOnlyBroughtToTheFront) {
    // Again the path is spelled differently, yet the document already open is returned and no
    // second one is created.
    world.fileChooser.WillChoose(folder.Path() / "." / document->GetPath().filename());
    EXPECT_EQ(workspace.OnOpen(), document);
    EXPECT_EQ(workspace.GetDocuments().size(), 1);
    EXPECT_THAT(windows.calls, ElementsAre("show " + document->GetTitle()));
}

TEST_F(DocumentFilesTest, AFileThatCannotBeReadGivesAMessageAndNoWindow) {
    const std::string whole = ReadWholeFile(document->GetPath());
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder / "missing.smx", "missing.smx"},
        {folder.Write("empty.smx", ""), "unexpected end"},
        {folder.Write("cut.smx", whole.substr(0, whole.size() / 2)), "unexpected end"},
        {folder.Write("newer.smy", std::string("\x27\0\0\0", 4)), "unreadable version"}};
    for (const auto& [path, reason] : cases) {
        EXPECT_EQ(workspace.Open(path), nullptr);
        EXPECT_THAT(TakeMessages(),
                    ElementsAre(AllOf(StartsWith("Failed to open document."), HasSubstr(reason))));
    }
    // No window may appear, not even for a file that breaks off halfway, and the fixture's
    // document remains the only one.
    EXPECT_THAT(windows.calls, ElementsAre());
    EXPECT_EQ(workspace.GetDocuments().size(), 1);
}

TEST_F(DocumentFilesTest, AFailedSaveOrExportIsReportedAndChangesNothing) {
    const std::filesystem::path path = document->GetPath();
    const std::string before = ReadWholeFile(path);
    Delete("Result");
    // The first answer goes to SaveAs and the second to ExportText. Both name a folder that does
    // not exist.
    world.fileChooser.WillChoose(folder / "nowhere" / "a.smx");
    world.fileChooser.WillChoose(folder / "nowhere" / "a.txt");
    EXPECT_FALSE(document->SaveAs());
    document->ExportText();
    EXPECT_THAT(TakeMessages(),
                ElementsAre(StartsWith("Incorrect filename."), StartsWith("Failed to export document.")));
    {
        // The block ends the simulated shortage before the file is read again. The comparison
        // below then shows that a save that breaks off does not damage the old file.
        const FullDisk fullDisk(100);
        EXPECT_FALSE(document->Save());
    }
    EXPECT_THAT(TakeMessages(), ElementsAre(StartsWith("Failed to save document.")));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPath(), path);
    EXPECT_TRUE(ReadWholeFile(path) == before);
}

TEST_F(DocumentFilesTest, ClosingOffersToSaveChanges) {
    Delete("Result");
    // One answer is used for each close of a modified document. Cancel keeps it open, Discard
    // brings back all 3 nodes on reopening, and Save leaves 2.
    windows.answers = {SaveChoice::Cancel, SaveChoice::Discard, SaveChoice::Save};
    EXPECT_FALSE(workspace.Close(*document));
    CloseAndOpen();
    EXPECT_EQ(tree->Root().ChildCount(), 3);

    Delete("Result");
    CloseAndOpen();
    EXPECT_EQ(tree->Root().ChildCount(), 2);

    windows.calls.clear();
    // Nothing has changed since reopening, so the document closes without a question and no answer
    // is needed.
    EXPECT_TRUE(workspace.Close(*document));
    EXPECT_THAT(windows.calls, ElementsAre("close " + document->GetTitle()));
    EXPECT_TRUE(workspace.GetDocuments().empty());
}

TEST_F(DocumentFilesTest, QuittingStopsAtADocumentThatWasNotSavedAfterAll) {
    Delete("Result");
    workspace.NewTreatment()->SetModifiedFlag();
    // The first Save succeeds. The second is for an untitled document, and with no file name
    // chosen it fails and stops the quitting. On the next attempt only that document is still
    // modified, and Discard lets it go.
    windows.answers = {SaveChoice::Save, SaveChoice::Save, SaveChoice::Discard};
    EXPECT_FALSE(workspace.SaveAllModified());
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(workspace.SaveAllModified());
}

TEST_F(DocumentFilesTest, AnExportHoldsTheLatestEditsAndCanBeImported) {
    const std::pair<std::shared_ptr<Document>, const char*> cases[] = {
        {document, "Result"}, {OpenQuestionnaire(kSmallQuestionnaire), "Last"}};
    for (const auto& [source, deleted] : cases) {
        Show(source);
        Delete(deleted);
        // The same file is named twice, first as the target of the export and then as the source
        // of the import.
        world.fileChooser.answers = {{folder / "text.txt"}, {folder / "text.txt"}};
        document->ExportText();
        // This has to be read before the import, which asks the chooser again and would become the
        // last request.
        EXPECT_EQ(world.fileChooser.requests.back().proposal, "export.txt");

        const auto imported = workspace.OnImport();
        ASSERT_NE(imported, nullptr);
        EXPECT_EQ(ChildTexts(imported->GetTree().Root()), ChildTexts(tree->Root()));
        // An import is not tied to the text file: it has no path and counts as unsaved.
        EXPECT_TRUE(imported->IsModified() && imported->GetPath().empty());
    }
}

TEST_F(DocumentFilesTest, AFaultyImportLeavesNoTreatmentButWhatWasReadOfAQuestionnaire) {
    // The imports below use these answers in order. The broken treatment yields no document at
    // all, while the questionnaire keeps the form read before the error.
    world.fileChooser.answers = {
        {folder / "missing.txt"},
        {folder.Write("a.txt", "treatment \"\" { nonsense")},
        {folder.Write("b.txt", "questionnaires \"\" { questionnaire \"Kept\" {} nonsense }")}};
    EXPECT_EQ(workspace.OnImport(), nullptr);
    EXPECT_EQ(workspace.OnImport(), nullptr);
    EXPECT_THAT(windows.calls, ElementsAre());
    Show(workspace.OnImport());
    EXPECT_EQ(ChildTexts(tree->Root()), "Kept: ");
    // One message for each import, including the last, which did return a document.
    EXPECT_EQ(TakeMessages().size(), 3);
}

}  // namespace
}  // namespace murvel::test
