// Runs treatments that are written in the text format, in a whole session.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "model/boxes/contract_boxes.h"
#include "model/treatment/treatment.h"
#include "server/run/treatment_run.h"
#include "tests/server/support/test_session.h"

namespace murvel::test {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

using Lines = std::vector<std::string>;

// Pieces of a treatment's text.
std::string Program(std::string_view table, std::string_view statements, std::string_view options = {});
std::string Checker(std::string_view condition, std::string_view yes, std::string_view no);
std::string Input(std::string_view variable);
std::string Display(std::string_view expression);
std::string Button(std::string_view caption, std::string_view contents = {});
std::string Box(std::string_view contents);
// Only a test's own `options` give it a timeout.
std::string Stage(std::string_view name, std::string_view options = {},
                  std::string_view boxes = Box(Button("OK")));

inline constexpr char kAtOnce[] = "startwaitforall = FALSE;";
inline constexpr char kSingleEntry[] = "singleentry = TRUE;";
inline constexpr char kContinuesZone[] =
    "startwaitforall = FALSE; singleentry = TRUE; singleentrycontinuation = TRUE;";

constexpr int In(int stage) {
    return ActiveStateOf(stage);
}

constexpr int After(int stage) {
    return DoneStateOf(stage);
}

// One record for a contract or a chat line.
CVarTable Record(const std::vector<std::pair<std::string, CValue>>& cells);

// What a subject has received since the last call, one line for each message and without the clock's:
// "GoStage 12", "Modify globals+subjects", "Checker 7 nested", "StageDone", "Unlock" and so on.
Lines TakeTranscript(ScriptedSubject& subject);

// A test must take every message that it expects Sorvane to show.
class RunTest : public testing::Test, public TestSession {
protected:
    void TearDown() override { EXPECT_THAT(TakeMessages(), IsEmpty()); }

    // Imports and checks a treatment of one period, unless `background` says otherwise.
    void Load(int subjectCount, std::string_view background, std::string_view stages);
    // Connects the subjects who are missing, and starts what was loaded.
    void StartTreatment();
    // Both, after which the inboxes are empty.
    void Play(int subjectCount, std::string_view background, std::string_view stages);
    void StartExample(std::string_view name);
    // market.txt has every kind of response.
    void StartMarket();
    void ClearInboxes();

    // Each of these settles. Subjects count from 0.
    void Send(int subject, const CGameEvent& event);
    // The first button of that caption in the subject's stage.
    void Press(int subject, std::string_view caption = "OK", const ScriptedSubject::Entries& entries = {});
    void PressAll(std::string_view caption = "OK");
    void Offer(int subject, std::string_view box, std::string_view button, CVarTable records);
    void Select(int subject, std::string_view box, std::string_view button, int record,
                CVarTable values = {});
    void Reconnect(int subject);

    // A response for the subject's present period and state.
    template <class Response, class... Fields>
    Response From(int subject, Fields&&... fields) {
        const SubjectView& view = subjects[subject].view;
        return Response(view.period, view.state, std::forward<Fields>(fields)...);
    }

    // The first node with that name, caption, variable or condition, from that stage on.
    int IdOf(std::string_view name, int stage = 0) const;
    std::vector<double> Column(std::string_view table, std::string_view variable);
    CPlayer& Player(int subject) { return session->Clients().Players()[subject]; }
    bool IsRunning() { return session->Runs().IsRunning(*game); }

    std::shared_ptr<CPGXGameParam> treatment;
    std::shared_ptr<CPGXGame> game;

private:
    void Adopt(std::unique_ptr<CPGXGameParam> loaded);
};

}  // namespace murvel::test
