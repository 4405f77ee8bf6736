// Carries out the server's messages on a client's document, one at a time. Those of a treatment are ignored
// until one has been selected, and most of them unless they are for the current period.
#pragma once

#include "messaging/event_handler.h"

namespace murvel {

class CClientDoc;

class CClientGEHandler final : public CGEHandler {
public:
    explicit CClientGEHandler(CClientDoc& document) : m_document(document) {}

    void OnChangeState(CGEXXChangeState& event) override;
    void OnEndReplay(CGEMMEndReplay& event) override;
    void OnSessionInfo(CGEMSSessionInfo& event) override;
    void OnIDInfo(CGEMSIDInfo& event) override;
    void OnDoQuester(CGEMSDoQuester& event) override;

    void OnSelectGame(CGEMSSelectGame& event) override;
    void OnParameters(CGEMSParameters& event) override;
    void OnPeriodParameters(CGEMS_PGX_PeriodParameters& event) override;
    void OnDBReplace(CGEMS_PGX_DBReplace& event) override;
    void OnDBModify(CGEMS_PGX_DBModify& event) override;
    void OnGoStage(CGEMS_PGX_GoStage& event) override;
    void OnStageDone(CGESM_PGX_StageDone& event) override;
    void OnCheckerMessage(CGEMS_PGX_CheckerMessage& event) override;
    void OnStartExtProgram(CGEMS_PGX_StartExtProgram& event) override;
    void OnTime(CGEMSTime& event) override;
    void OnUnlock(CGEMS_PGX_Unlock& event) override;

    void OnMouseEnter(CGESSMouseEnter& event) override;
    void OnMouseLeave(CGESSMouseLeave& event) override;
    void OnSuspendUpdate(CGESSSuspendUpdate& event) override;
    void OnResumeUpdate(CGESSResumeUpdate& event) override;

private:
    bool IsPlaying(int period) const;

    CClientDoc& m_document;
};

}  // namespace murvel
