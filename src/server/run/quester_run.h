// The run of a questionnaire. Every subject goes through the forms at its own pace. A form's answers reach
// the subjects file when all have passed it, and the run ends when all have reached the last form.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/text/table_data.h"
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
    struct FormProgress {
        // The subjects who have been shown the form or have passed it over.
        int reached = 0;
        // A column for each question, a row for each subject.
        CTableData answers;
    };

    int SubjectCount() const;
    const QIVQuesterScreen* CurrentForm(const CPlayer& player, int index) const;
    void GoToForm(CPlayer& player, int index);
    bool IsShown(const CPlayer& player, int index);
    bool RunFormProgram(const CPlayer& player, const QIVQuesterQuestionnaire& form);
    void WriteAnswers(const CTableData& answers);
    void WritePaymentFiles(const QIVQuesterAdress& form);
    void SendSessionRow(const CPlayer& player);
    void ShowProgress(const CPlayer& player, std::string text);
    void End();

    Session& m_session;
    std::shared_ptr<const QIVQuester> m_questionnaire;
    std::vector<FormProgress> m_progress;
};

}  // namespace murvel
