#include "model/subject_state.h"

#include <array>
#include <utility>

#include <fmt/format.h>

namespace murvel {

std::string GetStateName(int state) {
    static constexpr std::array<const char*, SubjectState::Stage1> kFixedNames = {
        "NOSTATE",           "Ready",
        "Questionnaire",     "Wait",
        "BancruptShowupAsk", "BancruptShowupYes",
        "BancruptShowupNo",  "BancruptMoreAsk",
        "BancruptMoreYes",   "BancruptMoreNo",
        "OutState",          "BeforeStage1"};

    if (state >= 0 && state < SubjectState::Stage1) {
        return kFixedNames[state];
    }
    if (IsStageState(state)) {
        return fmt::format("{}{}", IsActiveStageState(state) ? "Stage" : "DoneStage",
                           StageIndexOf(state) + 1);
    }
    return state == SubjectState::MAXBASESTATE ? "MAXBASESTATE" : "----";
}

void StageStateNames::SetStateName(int state, std::string name) {
    if (name.empty()) {
        m_names.erase(state);
    } else if (IsStageState(state)) {
        m_names[state] = std::move(name);
    }
}

std::string StageStateNames::GetStateName(int state) const {
    const auto named = m_names.find(state);
    return named != m_names.end() ? named->second : murvel::GetStateName(state);
}

}  // namespace murvel
