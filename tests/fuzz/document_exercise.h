// What the two document fuzzers do with a document that they have got from a reader.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>

#include "editor/checks/questionnaire_check.h"
#include "editor/checks/treatment_check.h"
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

// A treatment of many stages in the export format, of about that size.
inline std::string LongTreatmentText(std::size_t size) {
    std::string text = R"(treatment "Long" {
    background { numsubjects = 3; numgroups = 1; numpracticeperiods = 1; numactualperiods = 3; }
)";
    for (int stage = 0; text.size() < size; ++stage) {
        text += "    stage \"S" + std::to_string(stage) +
                "\" { screen action { standardbox \"Form\" { item { label = \"Profit\"; variable = Profit; } "
                "button \"OK\" {} } } }\n";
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
    database.SetWorld({DocumentRunApp().world.loop, DocumentRunApp().app.Random()});
    CheckQuestionnaire(questionnaire, database, path);
}

}  // namespace murvel::test
