#include "client/document/gambler.h"

#include <utility>

#include "calc/language/text_functions.h"
#include "client/document/client_doc.h"
#include "client/text/rich_text.h"
#include "foundation/app/dialogs.h"
#include "messaging/events/treatment_events.h"
#include "model/items/checker.h"
#include "model/items/contract_button.h"
#include "model/items/info_item.h"
#include "plotquest/plot/plot_input.h"

namespace murvel {

std::optional<std::string> CPGXGambler::GetStateText(int state) const {
    const QIVStage* stage = m_background->GetStageOfState(state);
    if (stage == nullptr) {
        return std::nullopt;
    }
    return (IsActiveStageState(state) ? "Enter" : "Done") + stage->name;
}

void CPGXGambler::OnParameters(std::unique_ptr<CPGXGenParam> background) {
    background->BuildRunTimeTables(m_document.Programs());
    m_background = std::move(background);
}

void CPGXGambler::OnGEMS_PGX_CheckerMessage(CGEMS_PGX_CheckerMessage& message) {
    const QIVStageTreeItem* node = m_background->FindNode(message.checkerID);
    if (const auto* checker = NodeAs<QIVChecker>(node)) {
        ShowVerdict(*checker, message);
    } else if (const auto* button = NodeAs<QIVContractButton>(node)) {
        if (const auto screen = m_document.GetScreen()) {
            screen->ResetEntriesAfter(*button);
        }
    } else if (node != nullptr && !NodeAs<QIVInfoItem>(node) && !NodeAs<QIVPlotInput>(node)) {
        ShowMessage("Please call the Experimenter.\n\nERROR in OnGEMS_PGX_CheckerMessage");
    }
}

void CPGXGambler::ShowVerdict(const QIVChecker& checker, CGEMS_PGX_CheckerMessage& message) {
    const std::string text = ExpandInserts(checker.message, *m_document.GetTables());
    const bool canGoOn = !checker.yesButtonStr.empty();
    const bool canGoBack = !checker.noButtonStr.empty();

    bool shownOnScreen = false;
    if (const auto screen = m_document.GetScreen()) {
        // A checker that offers nothing but going on only informs.
        if (canGoBack || !canGoOn) {
            screen->NoteRefusal();
        }
        shownOnScreen = screen->SetMessageText(text);
    }

    if (canGoOn && canGoBack) {
        if (AskQuestion(PlainTextOf(text), checker.yesButtonStr, checker.noButtonStr) && message.response) {
            message.response->acceptedCheckers.push_back(message.checkerID);
            m_document.SendEvent(std::move(message.response));
        }
    } else if (!shownOnScreen && !text.empty()) {
        ShowMessage(PlainTextOf(text));
    }
}

}  // namespace murvel
