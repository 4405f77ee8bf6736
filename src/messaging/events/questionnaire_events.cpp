/*
 * Lists the questionnaire messages' fields in the order in which they are stored and printed.
 */
#include "messaging/events/questionnaire_events.h"

#include "messaging/event_fields.h"

namespace murvel {

void CGEMSDoQuester::ListFields(EventFields& fields) {
    fields.Number("m_index\t", index);
    fields.Unprinted([this](CVersionArchive& archive) { archive.Object(screen, Nulls::Allowed); });
}

void CGESMQuesterDone::ListFields(EventFields& fields) {
    fields.Number("m_index\t", index);
    fields.Text("m_questerName\t", questerName);
    fields.Texts("m_questions", questions);
    // Each question ends its own line, so this closes the label's line when there are none;
    // otherwise it adds an empty line.
    fields.PrintLineEnd();
    fields.Texts("m_answers", answers);
}

// Adding to both lists at once keeps a question and its answer at the same index.
void CGESMQuesterDone::AddAnswer(std::string_view question, std::string_view answer) {
    questions.push_back(question);
    answers.push_back(answer);
}

void CGESMAdressDone::ListFields(EventFields& fields) {
    fields.Number("\t", index);
    fields.Nested(address);
}

}  // namespace murvel
