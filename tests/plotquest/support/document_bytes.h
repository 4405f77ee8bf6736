// Documents as the bytes of their files, for comparing two of them in every stored field.
#pragma once

#include <string>

#include "model/treatment_file.h"
#include "plotquest/questionnaire/quester.h"

namespace murvel::test {

inline std::string SavedBytes(CPGXGameParam& treatment, const TreatmentEditorState& editorState = {}) {
    MemorySink sink;
    WriteTreatment(sink, treatment, editorState);
    return sink.Take();
}

inline std::string SavedBytes(QIVQuester& questionnaire) {
    MemorySink sink;
    WriteQuestionnaire(sink, questionnaire);
    return sink.Take();
}

inline TreatmentFile TreatmentFromBytes(std::string_view bytes) {
    MemorySource source(bytes);
    return ReadTreatment(source);
}

inline QIVQuester QuestionnaireFromBytes(std::string_view bytes) {
    MemorySource source(bytes);
    return ReadQuestionnaire(source);
}

}  // namespace murvel::test
