// What the two document fuzzers do with a document that they have got from a reader.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/checks/questionnaire_check.h"
#include "editor/checks/treatment_check.h"
#include "model/subject_state.h"
#include "plotquest/node_classes.h"
#include "plotquest/text_format/document_text.h"
#include "tests/plotquest/support/document_bytes.h"
#include "tests/support/test_app.h"

namespace murvel::test {

inline TestApp& DocumentRunApp() {
    static TestApp application;
    return application;
}

// Gives the run an application, and forgets what the run before has shown.
inline void BeginDocumentRun() {
    TestApp& application = DocumentRunApp();
    RegisterPlotQuestClasses();
    application.TakeMessages();
    application.world.dialogs.questions.clear();
}

inline void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// A few bytes can ask for a huge parameter table. That is legal, and only makes the fuzzer slow.
inline bool IsSmall(const CPGXGameParam& treatment) {
    constexpr int kMaxCount = 30;
    return treatment.GetNumSubjects() <= kMaxCount && treatment.GetNumPeriods() <= kMaxCount &&
           treatment.GetGenParam().numGroups <= kMaxCount;
}

// A treatment in the export format of about that size: as many stages as a treatment may have, each with a
// form of ever more items, so that the import accepts it whole.
inline std::string LongTreatmentText(std::size_t size) {
    constexpr std::string_view kItem = "item { label = \"Profit\"; variable = Profit; format = \"1\"; } ";
    std::string text = R"(treatment "Long" {
    background { numsubjects = 3; numgroups = 1; numpracticeperiods = 1; numactualperiods = 3; }
)";
    const std::size_t perStage = size / kMaxStages;
    for (int stage = 0; stage < kMaxStages && text.size() < size; ++stage) {
        text += "    stage \"S" + std::to_string(stage) + "\" { screen action { standardbox \"Form\" { ";
        for (std::size_t items = 0; items == 0 || (items + 1) * kItem.size() < perStage; ++items) {
            text += kItem;
        }
        text += "button \"OK\" {} } } }\n";
    }
    return text + "}\n";
}

// What is saved must load, and neither the export nor the check may crash.
inline void Exercise(CPGXGameParam& treatment) {
    TreatmentFromBytes(SavedBytes(treatment));
    ExportTreatmentText(treatment, "");
    CLevelCounter path;
    CheckTreatment(treatment, {DocumentRunApp().world.loop, DocumentRunApp().app.Random()}, path);
}

inline void Exercise(QIVQuester& questionnaire) {
    QuestionnaireFromBytes(SavedBytes(questionnaire));
    ExportQuestionnaireText(questionnaire);
    CLevelCounter path;
    CMultiVarTable database;
    database.SetClockAndGenerator({DocumentRunApp().world.loop, DocumentRunApp().app.Random()});
    CheckQuestionnaire(questionnaire, database, path);
}

}  // namespace murvel::test
