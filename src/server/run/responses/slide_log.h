// Turns the reports of the clients' slide shows into records of the table "logfile".
#pragma once

#include "messaging/events/session_events.h"
#include "server/run/run_context.h"

namespace murvel {

// Does nothing while there is no such table.
void AddLogRecord(const RunContext& run, const CPlayer& player, const CGESM_Logging& report);

}  // namespace murvel
