// The numbered states of a subject's client, which travel in messages, and their names.
#pragma once

#include <map>
#include <string>

namespace murvel {

namespace SubjectState {

inline constexpr int NOSTATE = 0;
inline constexpr int Ready = 1;
inline constexpr int Questionnaire = 2;
inline constexpr int Wait = 3;
inline constexpr int BancruptShowupAsk = 4;
inline constexpr int BancruptShowupYes = 5;
inline constexpr int BancruptShowupNo = 6;
inline constexpr int BancruptMoreAsk = 7;
inline constexpr int BancruptMoreYes = 8;
inline constexpr int BancruptMoreNo = 9;
inline constexpr int OutState = 10;
inline constexpr int BeforeStage1 = 11;
// From here on every stage has two states: active in it, and done with it.
inline constexpr int Stage1 = 12;
inline constexpr int MAXBASESTATE = 526;

}  // namespace SubjectState

inline constexpr int kMaxStages = (SubjectState::MAXBASESTATE - SubjectState::Stage1) / 2;

// Stages count from 0. Being done with stage -1 is BeforeStage1.
constexpr int ActiveStateOf(int stage) {
    return SubjectState::Stage1 + 2 * stage;
}

constexpr int DoneStateOf(int stage) {
    return ActiveStateOf(stage) + 1;
}

constexpr bool IsStageState(int state) {
    return state >= SubjectState::Stage1 && state < SubjectState::MAXBASESTATE;
}

constexpr bool IsActiveStageState(int state) {
    return IsStageState(state) && (state - SubjectState::Stage1) % 2 == 0;
}

// -1 for a state that belongs to no stage.
constexpr int StageIndexOf(int state) {
    return IsStageState(state) ? (state - SubjectState::Stage1) / 2 : -1;
}

// Whether a bankruptcy question has been answered.
constexpr bool IsBancruptAnswerState(int state) {
    return state == SubjectState::BancruptShowupYes || state == SubjectState::BancruptShowupNo ||
           state == SubjectState::BancruptMoreYes || state == SubjectState::BancruptMoreNo;
}

// The name of a state where no treatment has named it: "Ready", "Stage1", "DoneStage1", ...
std::string GetStateName(int state);

// The names that the treatments of a session have given to the stage states.
class StageStateNames {
public:
    // An empty name brings the default back. Only stage states can be named.
    void SetStateName(int state, std::string name);
    std::string GetStateName(int state) const;

private:
    std::map<int, std::string> m_names;
};

}  // namespace murvel
