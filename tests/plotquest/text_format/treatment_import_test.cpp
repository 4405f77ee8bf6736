// What the import of a treatment accepts and refuses, beyond giving a full document back.
#include <gmock/gmock.h>

#include "model/subject_state.h"
#include "plotquest/node_classes.h"
#include "plotquest/text_format/document_text.h"
#include "tests/foundation/allocation_meter.h"
#include "tests/plotquest/support/document_bytes.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Checks the import of treatments from three sides: texts with old or missing entries, treatments
// that must survive an export and a new import byte for byte, and faulty texts that must yield one
// message and no treatment. The free functions build the surrounding blocks, so a test spells out
// only what it is about. The fixture owns the treatment imported last and hands out references
// into it. These end with the next import, so a test has to be done with one result before it asks
// for another.
std::string InScreen(std::string_view boxes) {
    return fmt::format("treatment{{ stage \"S\"{{ screen action{{ {} }} }} }}", boxes);
}

// The arguments of fmt::format are not scanned for placeholders, so the entries and the text
// passed on to InScreen carry ordinary single braces.
std::string InPlotInput(std::string_view entries) {
    return InScreen(fmt::format("plotbox \"\"{{ plotinput \"\"{{ {} }} }}", entries));
}

std::string Repeated(std::string_view text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += text;
    }
    return result;
}

class TreatmentImport : public AppTest {
protected:
    // For texts that must be accepted: a message or a missing treatment makes the test fail. The
    // reference is valid until the next call, which destroys the treatment it points into.
    CPGXGameParam& Import(std::string_view text) {
        m_treatment = ImportDocumentText(text).treatment;
        EXPECT_THAT(TakeMessages(), IsEmpty());
        // There is no reference to return without a treatment, and a failed expectation alone
        // would let the method run on.
        if (!m_treatment) {
            throw std::runtime_error("The import failed.");
        }
        return *m_treatment;
    }

    // Needs a text with at least one stage, such as InScreen makes; the boxes are those of the
    // active screen of the first one.
    NodeList<QIVWindow>& ImportBoxes(std::string_view text) {
        return Import(text).GetBackground().stages[0].activeScreen.boxes;
    }

    // Exports the treatment, imports the text and compares the saved bytes of both. The argument
    // must not be the treatment that Import returned, because the import in here would destroy it
    // before the comparison.
    void ExpectToComeBack(CPGXGameParam& treatment) {
        const std::string text = ExportTreatmentText(treatment, "");
        // Touching column 0 is enough because the treatments passed in have a single subject. With
        // more subjects the other columns would need the same.
        for (int row = 0; row < treatment.GetNumPeriods(); ++row) {
            treatment.GetCell(row, 0);  // an import creates every cell, and that shows in the bytes
        }
        // Comparing inside EXPECT_TRUE keeps the raw bytes out of a failure message, which shows
        // the exported text instead.
        EXPECT_TRUE(SavedBytes(Import(text)) == SavedBytes(treatment)) << text;
    }

private:
    std::unique_ptr<CPGXGameParam> m_treatment;
};

TEST_F(TreatmentImport, AnEmptyBodyGivesANewTreatment) {
    CPGXGameParam fresh;
    EXPECT_EQ(SavedBytes(Import("treatment{}")), SavedBytes(fresh));
    // Words between "treatment" and the brace leave no trace in the saved bytes, and line breaks
    // around the block do no harm.
    EXPECT_EQ(SavedBytes(Import("\r\ntreatment any old title {\r\n}\r\n")), SavedBytes(fresh));
}

TEST_F(TreatmentImport, MissingEntriesKeepTheDefaultsButNotThePlacement) {
    // The header's wording falls back to its defaults, as "Period" shows. Its placement does not:
    // a height that is not given means no height, and a side that is not mentioned is not cut.
    const auto& box = dynamic_cast<QIVHeaderWindow&>(ImportBoxes(InScreen("headerzone{ }"))[0]);
    EXPECT_EQ(box.name, "");
    EXPECT_EQ(box.periodText, "Period");
    EXPECT_EQ(box.height, "");
    EXPECT_FALSE(box.cutTop);
    // The import has to give each box an id, as the text carries none.
    EXPECT_NE(box.id, QIVStageTreeItem::kNoId);
}

TEST_F(TreatmentImport, OlderWordsAreStillUnderstood) {
    // The period "P1" can be found only because numpracticeperiods = 1 comes before it; in a new
    // treatment the same name is refused.
    CPGXGameParam& treatment = Import(R"(treatment "old"{
        background "ignored"{
            numpracticeperiods = 1; v2IntegerVars = FALSE; v2BooleanVars = FALSE;
            showupfeeawayautoout = TRUE; moneyawayautoout = FALSE;
            table "globals"{ lifetime = SESSION; }
            program{ db = summary; }
            screen wait{
                makecontractbox "a"{ db = "bids"; }
                multimediabox "b"{ multimediacontent }
                slideshow "c"{ vsync = TRUE; }
                selectcontractbox "d"{ }
            }
            stage "inside"{ }
        }
        period "P1"{ prompt = "practice"; }
    })");
    CPGXGenParam& background = treatment.GetBackground();
    // Both were given as FALSE, yet they come out as TRUE: the words are accepted and their values
    // are not taken over. The same goes for the lifetime of the globals table and for vsync below.
    EXPECT_TRUE(background.v2IntegerVars && background.v2BooleanVars);
    // The one table named in the text is a built-in one, so it is not added a second time and the
    // six stay six.
    EXPECT_EQ(background.tables.Count(), 6);
    EXPECT_EQ(background.tables[0].lifetime, TableLifetime::Period);
    // The older word "db" fills the same field as "table", with or without quotes around the name.
    EXPECT_EQ(dynamic_cast<QIVProgram&>(background.programs[0]).table, "summary");
    NodeList<QIVWindow>& boxes = background.waitingScreen.boxes;
    EXPECT_EQ(dynamic_cast<QIVMakeContractWindow&>(boxes[0]).table, "bids");
    EXPECT_NE(dynamic_cast<QIVMultimediaWindow&>(boxes[1]).content, nullptr);
    EXPECT_FALSE(dynamic_cast<QIVSlideShowWindow&>(boxes[2]).vsync);
    // The older selectcontractbox has no class of its own and becomes a contract box with the list
    // layout.
    EXPECT_EQ(dynamic_cast<QIVShowContractWindow&>(boxes[3]).tableLayout, TableLayout::List);
    // The stage stood inside the background block and still ends up among the stages of the
    // treatment.
    EXPECT_EQ(background.stages[0].name, "inside");
    // With one practice period, "P1" is row 0.
    EXPECT_EQ(treatment.GetPeriodRow(0).prompt, "practice");
}

TEST_F(TreatmentImport, KeyModifiersCombineAsBits) {
    auto& plot = dynamic_cast<QIVPlotWindow&>(
        ImportBoxes(InPlotInput("keymodifier = SHIFT; keymodifier = CTRL; keymodifier = SHIFT;"))[0]);
    // The value 5 is 4 | 1, one bit for each of the two keys. The second SHIFT changes nothing,
    // whereas adding the values up would give 6 or 9.
    EXPECT_EQ(dynamic_cast<QIVPlotInput&>(plot.items[0]).keyModifiers, 5);
}

TEST_F(TreatmentImport, EmptiedTextsDoNotComeBackAsDefaults) {
    // An emptied text must be told apart from one that is missing, because a missing entry may get
    // its default back on import. The treatment therefore empties texts throughout its tree and
    // then makes the round trip.
    CPGXGameParam treatment;
    QIVBancruptRules& rules = treatment.GetBackground().bancruptRules;
    rules.showUpFeeAwayText = rules.showUpFeeAwayYesText = rules.showUpFeeAwayNoText = rules.moneyAwayText =
        "";
    rules.moneyAwayYesText = rules.moneyAwayNoText = rules.bancruptWaitText = "";
    treatment.GetRole(0).text = "";
    // AddNew returns a reference to the node inside the list, so what is set through it becomes
    // part of the treatment.
    QIVStage& stage = treatment.GetBackground().stages.AddNew();
    stage.programs.AddNew<QIVProgram>().table = "";
    QIVChecker& checker = stage.activeScreen.checkers.AddNew();
    checker.condition = checker.noButtonStr = "";

    NodeList<QIVWindow>& boxes = stage.activeScreen.boxes;
    auto& header = boxes.AddNew<QIVHeaderWindow>();
    header.periodText = header.periodOfText = header.practicePeriodPrefix = "";
    header.timeStr = header.pleaseDecideText = header.name = "";
    auto& help = boxes.AddNew<QIVHelpWindow>();
    help.help = help.label = "";
    auto& make = boxes.AddNew<QIVMakeContractWindow>();
    make.numRecords = make.table = "";
    boxes.AddNew<QIVShowContractWindow>().condition = "";
    auto& chat = boxes.AddNew<QIVChatterbox>();
    chat.outputText = chat.table = chat.condition = "";
    // The slide sequence stays as it is created; here the point is that a new one comes back
    // unchanged.
    boxes.AddNew<QIVSlideShowWindow>().slides.AddNew<QIVSlideSequence>();

    auto& plot = boxes.AddNew<QIVPlotWindow>();
    // Assignments run from right to left, so the one empty text reaches all five fields, the
    // stage's timeout among them.
    stage.timeout = plot.xLeft = plot.xRight = plot.yBottom = plot.yTop = "";
    auto& graph = plot.items.AddNew<QIVPlotGraph>();
    graph.table = graph.condition = "";
    auto& point = plot.items.AddNew<QIVPlotPoint>();
    point.size = point.numEdges = point.startAt = point.lineWidth = "";
    // Adds a text item in passing and empties its color together with that of the point.
    point.lineColor = plot.items.AddNew<QIVPlotText>().textColor = "";
    auto& input = plot.items.AddNew<QIVPlotInput>();
    input.table = "";
    // A key is a single character, so its empty state is the zero character and not the blank that
    // an input without entries exports.
    input.key = '\0';

    ExpectToComeBack(treatment);
}

TEST_F(TreatmentImport, ANegativePracticeCountAndAnOddTableNameComeBack) {
    CPGXGameParam treatment;
    treatment.GetBackground().tables.AddNew("my table");
    // With -2 practice and 4 paid periods the table has 2 rows. They stand for periods 3 and 4, so
    // the numbers in the exported text start at 3 and not at 1.
    treatment.GetGenParam().numPracticePeriods = -2;
    treatment.GetGenParam().numActualPeriods = 4;
    // Has to come after the counts and before the rows are used: it brings the period table in
    // line with them, and row 1 is needed below.
    treatment.SyncWithGenParam();
    treatment.GetPeriodRow(0).prompt = "third";
    treatment.GetCell(1, 0).group = -1;
    ExpectToComeBack(treatment);
}

TEST_F(TreatmentImport, DeletedAndReorderedTablesComeBackAsTheyWere) {
    CPGXGameParam treatment;
    NodeList<QIVDatabaseInfo>& tables = treatment.GetBackground().tables;
    // The higher index goes first. Taking index 2 out first would move logfile from 5 to 4.
    tables.TakeAt(5);  // logfile
    tables.TakeAt(2);  // summary
    // Puts a table of the user's own in front of the built-in ones, so the round trip also has to
    // keep an unusual order.
    tables.InsertAt(0, std::make_unique<QIVDatabaseInfo>("offers"));
    ExpectToComeBack(treatment);

    // A file of its own that names only some built-in tables keeps all of them.
    const auto names = [](const CPGXGameParam& imported) {
        // Copies the names, so the result outlives the treatment it was read from.
        std::vector<std::string> result;
        for (const QIVDatabaseInfo& table : imported.GetBackground().tables) {
            result.push_back(table.name);
        }
        return result;
    };
    // The built-in tables come first in their usual order and the file's own after them, although
    // offers was named before globals. In the second text, the later block lists globals, subjects
    // and session; summary, contracts and logfile are then gone, while offers from the first block
    // stays.
    EXPECT_THAT(names(Import("treatment{ background{ table offers{} table globals{ uses = \"a\"; } } }")),
                ElementsAre("globals", "subjects", "summary", "contracts", "session", "logfile", "offers"));
    // A second background block drops no table that the first one had.
    EXPECT_THAT(names(Import("treatment{ background{ table offers{} } background{ table globals{} "
                             "table subjects{} table session{} } }")),
                ElementsAre("globals", "subjects", "session", "offers"));
}

TEST_F(TreatmentImport, ExportingChangesNothingAndIgnoresARunningRepetition) {
    CPGXGameParam treatment;
    // Taken before the export, to compare with the bytes after it.
    const std::string bytes = SavedBytes(treatment);
    const std::string text = ExportTreatmentText(treatment, "");
    EXPECT_EQ(SavedBytes(treatment), bytes);
    // From here on a repetition is running, and the text must still equal the one written before
    // it.
    treatment.BeginRepetition();
    EXPECT_EQ(ExportTreatmentText(treatment, ""), text);
}

TEST_F(TreatmentImport, EveryFaultShowsOneErrorAndDiscardsTheTreatment) {
    // The pairs hold std::string because one text contains a zero character. Its length of 18 is
    // given explicitly: 11 for "treatment{}", 1 for the zero and 6 for " stage". Without it the
    // text would end at the zero and be a valid treatment. Where two counts are wrong, the message
    // for the groups wins over that for the subjects. The pair of 5000 and 5000 stays below the
    // limit of each count, but their product of 25,000,000 cells is refused.
    const std::pair<std::string, std::string> cases[] = {
        {"treatment{ stages }", "Unknown type: stages"},
        {"treatment{ background{ screen active{} } }", "Unknown identifier: screen"},
        {"treatment{ stage \"\"{ screen active{} } }", "Unknown option for screen type: active"},
        {"treatment{ stage \"\"{ timeouttype = Never; } }", "unknown option in timeouttype"},
        {"treatment{ stage \"\"{ program x {} } }", "Unknown Option before {"},
        {"treatment{ stage \"\"{ program", "leading bracket { not found"},
        {"treatment{ stage \"\"{ program{ do{ x } } } }", "Syntax error in program."},
        {"treatment{ stage \"\"{ tableloader{ condition = 1; } } }", "Syntax error in condition"},
        {InScreen("checker{ condition = 1; }"), "Syntax error in expression"},
        {InScreen("box \"\"{}"), "Unknown identifier: box"},
        {InScreen("item{}"), "Unknown identifier: item"},
        {InScreen("plotbox \"\"{ plotitem \"\"{} }"), "Unknown identifier: plotitem"},
        {InPlotInput("key = \"ab\";"), "unknown option in key"},
        {InPlotInput("keymodifier = META;"), "unknown option in keymodifier"},
        {InScreen(Repeated("containerbox \"\"{", 100000)), "The blocks are nested too deeply."},

        // None of these may end the import as a success with the rest dropped.
        {"treatment{ stage \"\"{}", "parse problem"},
        {"treatment{ @ stage \"\"{} }", "parse problem"},
        {"treatment{ stage \"\"{}} stage \"b\"{} }", "parse problem"},
        {std::string("treatment{}\0 stage", 18), "parse problem"},
        {"treatment{ roles{ role \"S 1\"{ group = 1; } } }", "Unknown identifier: group"},
        {"treatment{ period \"1\"{ subject 1{ grup = 1; } } }", "Unknown identifier: grup"},

        {"treatment{ background{ numactualperiods = -1; } }",
         "The number of paid periods must not be negative."},
        {"treatment{ background{ numgroups = 0; numsubjects = 0; } }",
         "The number of groups must be positive."},
        {"treatment{ background{ numsubjects = 0; } }", "The number of subjects must be positive."},
        {"treatment{ background{ numpracticeperiods = -1; } }",
         "The total number of periods must be positive."},
        {"treatment{ background{ numsubjects = 5000; numactualperiods = 5000; } }",
         "There are too many subjects and periods."},
        {"treatment{" + Repeated("stage \"\"{}", kMaxStages + 1) + "}",
         "A treatment cannot have more than 257 stages."},

        {"treatment{ roles{ subject } }", "The \"roles\"-part can only contain \"role\"s."},
        {"treatment{ roles{ role{} } }", "Missing rolename"},
        {"treatment{ roles{ role \"S1\"{} } }",
         "Illegal rolename (must be \"S\" followed by space and number)"},
        {"treatment{ roles{ role \"S 0\"{} } }", "Rolenumber must be positive."},
        {"treatment{ roles{ role \"S 2\"{} } }",
         "Rolenumber must not be greater than the number of subjects."},
        {"treatment{ period 1{} }", "Missing periodname"},
        {"treatment{ period \"Trial\"{} }",
         "Illegal periodname (must be number or \"P\" or \"Trial \" followed by number)"},
        {"treatment{ period \"0\"{} }", "periodnumber must be positive."},
        {"treatment{ period \"P1\"{} }", "periodnumber must not be greater than the number of periods."},
        {"treatment{ background{ numpracticeperiods = -2; numactualperiods = 3; } period \"2\"{} }",
         "periodnumber must be at least 3."},
        {"treatment{ period \"1\"{ role } }", "Illegal parameter in  period."},
        {"treatment{ period \"1\"{ subject x{} } }", "subject number must be positive."},
        {"treatment{ period \"1\"{ subject 2{} } }",
         "subject number must not be greater than the number of subjects."},
    };
    for (const auto& [text, message] : cases) {
        const ImportedDocument document = ImportDocumentText(text);
        // No half-read treatment is handed out, in contrast to a questionnaire, which keeps its
        // forms after a fault.
        EXPECT_TRUE(document.failed && !document.treatment) << message;
        EXPECT_THAT(TakeMessages(), ElementsAre("ERROR on line 1: " + message));
    }
    // Exactly kMaxStages stages are still accepted, which pins the limit from the other side of
    // the fault case above.
    EXPECT_EQ(
        Import("treatment{" + Repeated("stage \"\"{}", kMaxStages) + "}").GetBackground().stages.Count(),
        257);
}

TEST_F(TreatmentImport, CountsBeyondWhatASessionRunsAreRefusedOnTheirLine) {
    // Each subject and each period has an entry of a few hundred bytes.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"numsubjects = 2000000;", "The number of subjects must not be greater than 10000."},
        {"numactualperiods = 2000000;", "The total number of periods must not be greater than 100000."},
        {"numpracticeperiods = 60000;\nnumactualperiods = 60000;",
         "The total number of periods must not be greater than 100000."},
    };
    for (const auto& [counts, message] : cases) {
        // Set up before the import, so that it covers what the import allocates.
        const AllocationMeter meter;
        const ImportedDocument document =
            ImportDocumentText(fmt::format("treatment{{ background{{\n{} }} }}", counts));
        EXPECT_TRUE(document.failed && !document.treatment) << message;
        // The limit is 1 MiB. Two million entries would go far beyond it, so the count has to be
        // refused before any table is made for it.
        EXPECT_LT(meter.Bytes(), std::size_t{1} << 20) << message;
        EXPECT_THAT(TakeMessages(), ElementsAre(fmt::format("ERROR on line {}: {}",
                                                            std::ranges::count(counts, '\n') + 2, message)));
    }
}

TEST_F(TreatmentImport, EmptyCellsOfALargeTableCostNextToNothing) {
    const AllocationMeter meter;
    // The table has 10000 x 200 = 2,000,000 cells. At 8 bytes each that is 16,000,000 bytes, about
    // half of the 32 MiB allowed below.
    const CPGXGameParam& treatment =
        Import("treatment{ background{ numsubjects = 10000; numactualperiods = 200; } }");
    // 2,000,000 cells of 8 bytes, where copies of the first cell would take 320 MB.
    EXPECT_LT(meter.Bytes(), std::size_t{32} << 20);
    // Shows that the counts were really taken over, so the low figure does not come from a smaller
    // table.
    EXPECT_EQ(treatment.GetNumSubjects(), 10'000);
    EXPECT_EQ(treatment.GetNumPeriods(), 200);
    // The very last cell, counted from 0. The text gave no cell at all, and reading one still
    // yields a usable group.
    EXPECT_EQ(treatment.GetCell(199, 9'999).group, 1);
}

TEST_F(TreatmentImport, ASyntaxErrorIsShownByTheCompilerAndThenWithItsPlaceInTheFile) {
    ImportDocumentText("treatment{\n roles{\n role \"S 1\"{ do{\n x = 1;\n y = ; } } } }");
    EXPECT_THAT(TakeMessages(),
                ElementsAre("syntax error: line 2 (or above)", "ERROR on line 3: Syntax error in program."));
}

TEST_F(TreatmentImport, AnUnknownWordIsReportedWithTheLineOnWhichTheTokenBeforeItEnded) {
    ImportDocumentText("treatment{\n stage \"\"{\n timeout = 1;\n colour = 2; } }");
    EXPECT_THAT(TakeMessages(), ElementsAre("ERROR on line 3: Unknown identifier: colour"));
}

TEST_F(TreatmentImport, OnlyTwoFirstWordsAreKnown) {
    // The capital letter is enough to make the first word unknown, as case counts here.
    const ImportedDocument document = ImportDocumentText("Treatment{}");
    EXPECT_TRUE(document.failed && !document.treatment && !document.questionnaire);
    // This message has no line number in front, and its tab and double blank are part of the
    // expected text.
    EXPECT_THAT(TakeMessages(),
                ElementsAre("Importfiles must start with either \t\"treatment\" or  \"questionnaires\"."));
}

}  // namespace
}  // namespace murvel::test
