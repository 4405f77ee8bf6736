#include "server/run/quester_run.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "calc/language/trees.h"
#include "foundation/text/cell_text.h"
#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"
#include "messaging/events/questionnaire_events.h"
#include "messaging/events/session_events.h"
#include "messaging/events/treatment_events.h"
#include "plotquest/questionnaire/quester.h"
#include "server/session.h"

namespace murvel {
namespace {

// Of the window of "subjects".
constexpr char kProgressColumn[] = "questionnaire";

std::string EscapeQuotes(std::string_view text) {
    return ReplaceAll(text, "\"", "\\\"");
}

// A client's "session" has only its own record, as record 0.
CGEMS_PGX_DBModify SessionRowMessage(const CMultiVarTable& database, const CPlayer& player) {
    CDBModification row{kNoPeriod, DBOperation::ChangeRecord, strSession, {0}, {}};
    row.values.AddRecord();
    if (const CVarTable* session = database.FindTable(strSession)) {
        row.values.CopyRecordFrom(0, *session, player.GetIndex());
    }
    return CGEMS_PGX_DBModify(std::move(row));
}

}  // namespace

QuesterRun::QuesterRun(Session& session, std::shared_ptr<const QIVQuester> questionnaire)
    : m_session(session), m_questionnaire(std::move(questionnaire)) {}

void QuesterRun::Start() {
    m_progress.assign(m_questionnaire->forms.Count(), {});
    if (m_progress.empty()) {
        End();
        return;
    }
    for (int index = 0; index < m_questionnaire->forms.Count(); ++index) {
        const auto* form = NodeAs<QIVQuesterQuestionnaire>(&m_questionnaire->forms[index]);
        if (!form) {
            continue;
        }
        for (const QuesterElement& element : form->elements) {
            const auto* question = NodeAs<QIVQuesterItem>(&element);
            if (std::string name = question ? question->AnswerName() : std::string(); !name.empty()) {
                m_progress[index].answers.columnOfName.emplace(std::move(name), -1);
            }
        }
    }
    for (CPlayer& player : m_session.Clients().Players()) {
        SendSessionRow(player);
        player.questionnaireIndex = CPlayer::kNoForm;
        m_session.State().SetPlayerState(player, SubjectState::Questionnaire);
        GoToForm(player, 0);
    }
}

void QuesterRun::RestoreClient(CPlayer& player) {
    m_session.Events().SendDirectly(player, SessionRowMessage(m_session.Database(), player));
    if (const QIVQuesterScreen* form = CurrentForm(player, player.questionnaireIndex)) {
        m_session.Events().SendDirectly(player, CGEMSDoQuester(player.questionnaireIndex, *form));
    }
}

void QuesterRun::OnQuesterDone(CPlayer& player, const CGESMQuesterDone& event) {
    const QIVQuesterScreen* form = CurrentForm(player, event.index);
    if (!form || NodeAs<QIVQuesterAdress>(form)) {
        return;
    }
    FormAnswers& answers = m_progress[event.index].answers;
    for (std::size_t index = 0; index < std::min(event.questions.size(), event.answers.size()); ++index) {
        const auto found = answers.columnOfName.find(event.questions[index]);
        if (found == answers.columnOfName.end()) {
            continue;
        }
        if (found->second < 0) {
            found->second = static_cast<int>(answers.columns.size());
            answers.columns.emplace_back(found->first);
        }
        answers.answers.push_back({found->second, player.GetIndex(), std::string(event.answers[index])});
    }
    GoToForm(player, event.index + 1);
}

void QuesterRun::OnAdressDone(CPlayer& player, const CGESMAdressDone& event) {
    if (NodeAs<QIVQuesterAdress>(CurrentForm(player, event.index))) {
        player.address = event.address;
        ShowProgress(player, "Adress");
        GoToForm(player, event.index + 1);
    }
}

int QuesterRun::SubjectCount() const {
    return m_session.Clients().GetNumberOfSubjects();
}

// The form of that index, if the subject is on it.
const QIVQuesterScreen* QuesterRun::CurrentForm(const CPlayer& player, int index) const {
    const bool isOnIt = player.GetState() == SubjectState::Questionnaire && index != CPlayer::kNoForm &&
                        index == player.questionnaireIndex;
    return isOnIt ? &m_questionnaire->forms[index] : nullptr;
}

// Shows the first form from that one on that applies to the subject.
void QuesterRun::GoToForm(CPlayer& player, int index) {
    const NodeList<QIVQuesterScreen>& forms = m_questionnaire->forms;
    const QIVQuesterAdress* completedAddressForm = nullptr;
    bool shown = false;
    for (; index < forms.Count() && !shown; ++index) {
        shown = IsShown(player, index);
        if (shown) {
            m_session.Events().SendToPlayer(player, CGEMSDoQuester(index, forms[index]));
            player.questionnaireIndex = index;
            ShowProgress(player, forms[index].name);
        }
        if (++m_progress[index].reached < SubjectCount() || index == 0) {
            continue;
        }
        WriteAnswers(m_progress[index - 1].answers);
        if (const auto* addressForm = NodeAs<QIVQuesterAdress>(&forms[index - 1])) {
            completedAddressForm = addressForm;
        }
    }
    if (!shown) {
        ShowProgress(player, "done");
    }
    if (completedAddressForm) {
        WritePaymentFiles(*completedAddressForm);
    }
    if (m_progress.back().reached == SubjectCount()) {
        End();
    }
}

bool QuesterRun::IsShown(const CPlayer& player, int index) {
    const QIVQuesterScreen& form = m_questionnaire->forms[index];
    const bool isLast = index == m_questionnaire->forms.Count() - 1;
    if (const auto* questions = NodeAs<QIVQuesterQuestionnaire>(&form)) {
        return RunFormProgram(player, *questions) || isLast;
    }
    const auto* addressForm = NodeAs<QIVQuesterAdress>(&form);
    if (!addressForm) {
        return true;
    }
    const bool asksName = !addressForm->firstNameText.empty() || !addressForm->lastNameText.empty();
    if (asksName && !player.address) {
        return true;
    }
    // The experimenter can begin to count out the money while the others are still answering.
    if (!isLast && m_progress[index + 1].reached == 0) {
        WritePaymentFiles(*addressForm);
    }
    return false;
}

// Whether the subject takes part in the form. Even an empty program tells the subject its row, which an
// earlier form may have changed; only one that did not compile leaves the subject as it was.
bool QuesterRun::RunFormProgram(const CPlayer& player, const QIVQuesterQuestionnaire& form) {
    CMultiVarTable& database = m_session.Database();
    database.SetScope(strSession, player.GetIndex());
    database.SetValue(strParticipate, CValueReal(1));
    const CCalcProgram* program = form.program.Tree();
    if (!program) {
        return true;
    }
    program->Execute(database);
    const bool participates = database.GetNumber(strParticipate) > 0;
    SendSessionRow(player);
    return participates;
}

// One line for each question that was answered, with "-" for each subject who did not answer it. Of two
// answers of a subject to one question, the later holds.
void QuesterRun::WriteAnswers(const FormAnswers& answers) {
    std::vector<const FormAnswers::Answer*> sorted;
    sorted.reserve(answers.answers.size());
    for (const FormAnswers::Answer& answer : answers.answers) {
        sorted.push_back(&answer);
    }
    std::ranges::stable_sort(sorted, [](const FormAnswers::Answer* left, const FormAnswers::Answer* right) {
        return std::tie(left->column, left->subject) < std::tie(right->column, right->subject);
    });
    std::string lines;
    auto next = sorted.begin();
    for (int column = 0; column < std::ssize(answers.columns); ++column) {
        const auto end =
            std::find_if(next, sorted.end(), [&](const auto* answer) { return answer->column != column; });
        lines += EscapeSeparators(answers.columns[column]);
        for (int subject = 0; subject < SubjectCount(); ++subject) {
            const std::string* text = nullptr;
            for (; next != end && (*next)->subject == subject; ++next) {
                text = &(*next)->text;
            }
            lines += '\t' + (text ? EscapeSeparators(EscapeQuotes(*text)) : std::string(strMissingCell));
        }
        next = end;
        lines += '\n';
    }
    m_session.Files().AppendToSubjectsFile(lines);
}

void QuesterRun::WritePaymentFiles(const QIVQuesterAdress& form) {
    std::vector<PaymentColumn> columns;
    for (const QuesterElement& element : form.elements) {
        if (const auto* item = NodeAs<QIVQuesterItem>(&element)) {
            columns.push_back({item->label.Text(), item->variable, item->resolution});
        }
    }
    m_session.Files().WriteAddressAndPaymentFiles(columns);
}

void QuesterRun::SendSessionRow(const CPlayer& player) {
    m_session.Events().SendToPlayer(player, SessionRowMessage(m_session.Database(), player));
    m_session.Tables().UpdateTablesFromDatabase();
    m_session.Database().ClearChanges();
}

void QuesterRun::ShowProgress(const CPlayer& player, std::string text) {
    m_session.Tables().SetTableCell(strSubjects, kProgressColumn, player.GetIndex(), std::move(text));
}

void QuesterRun::End() {
    m_session.State().SetAllPlayersState(SubjectState::Ready);
    m_session.Events().Broadcast(CGEXXChangeState(SubjectState::Ready));
    m_session.Tables().ClearTableData(strSubjects);
    m_session.Runs().EndQuestionnaire();
}

}  // namespace murvel
