// The run of a questionnaire. Every subject goes through the forms at its own pace. A form's answers reach
// the subjects file when all have passed it, and the run ends when all have reached the last form.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/session_run.h"

namespace murvel {

class QIVQuester;
class QIVQuesterAdress;
class QIVQuesterQuestionnaire;
class QIVQuesterScreen;
class Session;

class QuesterRun final : public QuestionnaireRun {
public:
    // The questionnaire is shared with its document and may be started any number of times. It must not
    // change while it runs.
    QuesterRun(Session& session, std::shared_ptr<const QIVQuester> questionnaire);

    void Start() override;
    void RestoreClient(CPlayer& player) override;
    void OnQuesterDone(CPlayer& player, const CGESMQuesterDone& event) override;
    void OnAdressDone(CPlayer& player, const CGESMAdressDone& event) override;

private:
    // The answers to a question form, kept as they came, so that they cost what the subjects sent. A
    // question that a subject has not answered reads "-" only when the form is written.
    struct FormAnswers {
        struct Answer {
            int column;
            int subject;
            std::string text;
        };
        // The names under which the form's questions are answered, each with its column, or -1 before its
        // first answer. A subject's form asks for no other.
        std::map<std::string, int, std::less<>> columnOfName;
        // The names, in the order in which they were first answered.
        std::vector<std::string_view> columns;
        std::vector<Answer> answers;
    };

    struct FormProgress {
        // The subjects who have been shown the form or have passed it over.
        int reached = 0;
        FormAnswers answers;
    };

    int SubjectCount() const;
    const QIVQuesterScreen* CurrentForm(const CPlayer& player, int index) const;
    void GoToForm(CPlayer& player, int index);
    bool IsShown(const CPlayer& player, int index);
    bool RunFormProgram(const CPlayer& player, const QIVQuesterQuestionnaire& form);
    void WriteAnswers(const FormAnswers& answers);
    void WritePaymentFiles(const QIVQuesterAdress& form);
    void SendSessionRow(const CPlayer& player);
    void ShowProgress(const CPlayer& player, std::string text);
    void End();

    Session& m_session;
    std::shared_ptr<const QIVQuester> m_questionnaire;
    std::vector<FormProgress> m_progress;
};

}  // namespace murvel
