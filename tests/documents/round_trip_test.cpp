// Whole documents through both file formats and their check: the two that hold every class, and the examples.
#include <set>

#include <gmock/gmock.h>

#include "editor/checks/questionnaire_check.h"
#include "editor/checks/treatment_check.h"
#include "foundation/io/file.h"
#include "foundation/text/text.h"
#include "plotquest/node_classes.h"
#include "plotquest/text_format/document_text.h"
#include "tests/plotquest/support/document_bytes.h"
#include "tests/plotquest/support/full_documents.h"
#include "tests/support/app_test.h"
#include "tests/support/build_paths.h"

namespace murvel::test {
namespace {

using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::SizeIs;

constexpr const char* kExampleTreatments[] = {"public_goods.smx", "ultimatum.smx", "double_auction.smx",
                                              "slide_task.smx"};

// The examples are read from the build folder, unlike the expected texts, which come from the
// source folder.
std::filesystem::path Example(const char* name) {
    return BuildFolder() / "examples" / name;
}

// The expected texts lie in files without any CR.
void ExpectText(const std::string& exported, const char* fileName) {
    const std::string expected = ReadWholeFile(SourceFolder() / "tests/documents" / fileName);
    // Only the expected side is trimmed. The line break at the end of the file does not count, but
    // one at the end of the export would fail the test.
    EXPECT_EQ(ReplaceAll(exported, "\r", ""), TrimRight(ReplaceAll(expected, "\r", "")));
}

std::string Export(const CPGXGameParam& treatment) {
    // The title has quotes and braces, which also have a meaning in the text format. The exporter
    // has to write them so that the importer can still read the document.
    return ExportTreatmentText(treatment, "A \"full\" {one}");
}

// The kinds of nodes, items and questions that occur.
struct Inventory {
    // Views and not copies, so a name has to outlive its node: the treatments are destroyed in the
    // loop of the last test, before this set is checked.
    std::set<std::string_view> classes;
    std::set<LayoutKind> layouts;
    std::set<QuestionType> questions;

    void Add(const QIVStageTreeItem& node) {
        classes.insert(node.StoredName());
        // Items without a variable are left out, so they cannot stand in for a layout that no
        // example shows.
        if (const auto* item = NodeAs<QIVInfoItem>(&node); item != nullptr && item->HasVariable()) {
            layouts.insert(item->layoutKind);
        }
        if (const auto* question = NodeAs<QIVQuesterItem>(&node)) {
            questions.insert(question->type);
        }
        // The nodes may be handed in one by one as well as by their root. Meeting a node twice
        // does no harm, because sets keep one of each value.
        for (const QIVStageTreeItem* child : node.Children()) {
            Add(*child);
        }
    }
};

// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): deleted through its base
class RoundTrip : public AppTest {
protected:
    // The classes are registered before a test loads its first document.
    RoundTrip() { RegisterPlotQuestClasses(); }
    // Runs after the body of the test, so a message from any step in it fails the test.
    ~RoundTrip() override { EXPECT_THAT(TakeMessages(), IsEmpty()); }

    // Takes the treatment through both formats: saving the loaded copy has to give the same bytes,
    // and exporting the imported copy the same text. Both copies then have to pass the check. The
    // bytes of the imported copy are compared only in TheFullTreatment.
    void ExpectStableAndSound(CPGXGameParam& treatment) {
        const std::string bytes = SavedBytes(treatment);
        const TreatmentFile loaded = TreatmentFromBytes(bytes);
        // EXPECT_TRUE with == keeps a failure from printing two whole binary files.
        EXPECT_TRUE(SavedBytes(*loaded.treatment) == bytes);

        const std::string text = Export(*loaded.treatment);
        const ImportedDocument imported = ImportDocumentText(text);
        // The lines below dereference the treatment, so the function ends here if the import gave
        // none.
        ASSERT_TRUE(imported.treatment);
        EXPECT_EQ(Export(*imported.treatment), text);

        CLevelCounter path;
        EXPECT_TRUE(CheckTreatment(*loaded.treatment, {world.loop, app.Random()}, path));
        EXPECT_TRUE(CheckTreatment(*imported.treatment, {world.loop, app.Random()}, path));
    }

    void ExpectStableAndSound(QIVQuester& questionnaire) {
        const std::string bytes = SavedBytes(questionnaire);
        QIVQuester loaded = QuestionnaireFromBytes(bytes);
        EXPECT_TRUE(SavedBytes(loaded) == bytes);

        const std::string text = ExportQuestionnaireText(loaded);
        // value() throws when the text yields no questionnaire, which ends the test.
        QIVQuester imported = ImportDocumentText(text).questionnaire.value();
        EXPECT_EQ(ExportQuestionnaireText(imported), text);
        // Stricter than for a treatment: here the way through the text has to give back the very
        // bytes of the original.
        EXPECT_TRUE(SavedBytes(imported) == bytes);

        CLevelCounter path;
        // A new table, so the questionnaire is checked without the variables of any treatment.
        CMultiVarTable database;
        database.SetClockAndGenerator({world.loop, app.Random()});
        EXPECT_TRUE(CheckQuestionnaire(imported, database, path));
    }
};

TEST_F(RoundTrip, TheFullTreatment) {
    const std::unique_ptr<CPGXGameParam> treatment = MakeFullTreatment();
    ExpectStableAndSound(*treatment);
    // The text of the loaded treatment shows every field that the binary format has kept, and the bytes of
    // the imported one every field that the text has.
    ExpectText(Export(*TreatmentFromBytes(SavedBytes(*treatment)).treatment), "full_treatment.txt");
    const ImportedDocument imported = ImportDocumentText(Export(*treatment));
    ASSERT_TRUE(imported.treatment);
    EXPECT_TRUE(SavedBytes(*imported.treatment) == SavedBytes(*treatment));
}

TEST_F(RoundTrip, TheFullQuestionnaire) {
    QIVQuester questionnaire = MakeFullQuestionnaire();
    ExpectStableAndSound(questionnaire);
    ExpectText(ExportQuestionnaireText(QuestionnaireFromBytes(SavedBytes(questionnaire))),
               "full_questionnaire.txt");
}

TEST_F(RoundTrip, EveryExample) {
    for (const char* name : kExampleTreatments) {
        SCOPED_TRACE(name);
        const TreatmentFile example = LoadTreatment(Example(name));
        ExpectStableAndSound(*example.treatment);
        // Has no expectation of its own; an exception or a message fails the test. It comes last,
        // when the comparisons of the treatment are done.
        example.treatment->GetBackground().BuildRunTimeTables({world.loop, app.Random()});
    }
    QIVQuester questionnaire = LoadQuestionnaire(Example("closing_questionnaire.smy"));
    ExpectStableAndSound(questionnaire);
}

TEST_F(RoundTrip, TheExamplesShowEveryKindOfBoxItemAndQuestion) {
    Inventory inventory;
    for (const char* name : kExampleTreatments) {
        const TreatmentFile example = LoadTreatment(Example(name));
        for (const QIVStageTreeItem* node : example.treatment->GetBackground().GetNodeIndex()) {
            inventory.Add(*node);
        }
    }
    const QIVQuester questionnaire = LoadQuestionnaire(Example("closing_questionnaire.smy"));
    for (const QIVQuesterScreen& form : questionnaire.forms) {
        // A form is added by its root, so its questions are reached only through the recursion in
        // Add.
        inventory.Add(form);
    }
    EXPECT_THAT(
        inventory.classes,
        IsSupersetOf(
            {"QIVHeaderWindow",       "QIVDialogWindow",       "QIVGridWindow",   "QIVHistoryWindow",
             "QIVHelpWindow",         "QIVContainerWindow",    "QIVButtonWindow", "QIVMessageWindow",
             "QIVMakeContractWindow", "QIVShowContractWindow", "QIVChatterbox",   "QIVMultimediaWindow",
             "QIVSlideShowWindow",    "QIVPlotWindow",         "QIVPlotAxis",     "QIVPlotGraph",
             "QIVPlotInput",          "QIVPlotLine",           "QIVPlotPie",      "QIVPlotPoint",
             "QIVPlotRect",           "QIVPlotText",           "QIVQuesterAdress"}));
    // The set holds distinct values, so this size means that each kind occurs, as long as the
    // enumerators count up from 0 without gaps and String is the last. The same holds for
    // RadioLineHeader below.
    EXPECT_THAT(inventory.layouts, SizeIs(static_cast<int>(LayoutKind::String) + 1));
    EXPECT_THAT(inventory.questions, SizeIs(static_cast<int>(QuestionType::RadioLineHeader) + 1));
}

}  // namespace
}  // namespace murvel::test
