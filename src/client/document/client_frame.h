// What a client's document needs of its window, and which view belongs to which client state.
#pragma once

#include <optional>
#include <string_view>

#include "client/screen/pgx_view.h"
#include "model/subject_state.h"

namespace murvel {

class CClientDoc;

enum class ViewKind { Wait, Empty, Questionnaire, Screen };

// Nothing for a state that leaves the view as it is.
constexpr std::optional<ViewKind> ViewOfState(int state) {
    switch (state) {
    case SubjectState::NOSTATE:
    case SubjectState::BeforeStage1: return ViewKind::Wait;
    case SubjectState::Questionnaire: return ViewKind::Questionnaire;
    case SubjectState::Wait: return ViewKind::Empty;
    default: break;
    }
    const bool bankrupt = state >= SubjectState::BancruptShowupAsk && state <= SubjectState::BancruptMoreNo;
    return bankrupt || IsStageState(state) ? std::optional(ViewKind::Screen) : std::nullopt;
}

class ClientFrame {
public:
    virtual ~ClientFrame() = default;

    // For the screen that is about to be built.
    virtual ScreenSetup GetScreenSetup() = 0;

    // Always makes a new view. The document has the screen or the questionnaire form that it is to show.
    virtual void ReplaceView(ViewKind kind, CClientDoc& document) = 0;

    virtual void SetTitle(std::string_view title) = 0;
};

}  // namespace murvel
