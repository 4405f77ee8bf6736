#include "messaging/messaging_classes.h"

#include "foundation/objects/class_registry.h"
#include "messaging/events/questionnaire_events.h"
#include "messaging/events/responses.h"
#include "messaging/events/server_events.h"
#include "messaging/events/session_events.h"
#include "messaging/events/treatment_events.h"
#include "plotquest/node_classes.h"

namespace murvel {

void RegisterMessagingClasses() {
    RegisterPlotQuestClasses();
    RegisterClasses<CGameEvent, CSubjectInfo, QIVPlotObjectInput, VUQMsg>();
    RegisterClasses<CGESMClientInfo, CGEMSSessionInfo, CGEMSIDInfo, CGEXXChangeState, CGEMMEndReplay,
                    CGEMSSelectGame, CGEMSParameters, CGEMSTime, CGESMAnswerBancrupt, CGEMSUnBancrupt,
                    CGESMTimeLog, CGESM_Logging>();
    RegisterClasses<CGEMMAutoChangeState, CGEMMNextPeriod, CGEMMTreatTimer, CGEMMStartGameOrQuester>();
    RegisterClasses<CGESM_PGX_StageDone, CGESM_PGX_Contract, CGESM_PGX_PlotInput, CGESM_PGX_Chat>();
    RegisterClasses<CGEMS_PGX_PeriodParameters, CGEMS_PGX_GoStage, CGEMS_PGX_DBReplace, CGEMS_PGX_DBModify,
                    CGEMS_PGX_CheckerMessage, CGEMS_PGX_StartExtProgram, CGEMS_PGX_Unlock>();
    RegisterClasses<CGEMSDoQuester, CGESMQuesterDone, CGESMAdressDone>();
}

}  // namespace murvel
