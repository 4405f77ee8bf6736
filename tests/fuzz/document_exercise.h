// What the two document fuzzers do with a document that they have got from a reader.
#pragma once

#include <cstdlib>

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
