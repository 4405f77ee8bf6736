// "Reload database": lets a new session go on from the tables that an earlier one saved last.
#pragma once

namespace murvel {

class Session;

// Starts the session with the connected clients in their present order, gives them their histories, and takes
// over the earlier tables, treatment number and tables file. It resumes no treatment. A refusal shows its
// message and changes nothing. Call it from the event handler.
void ReloadSavedSession(Session& session);

}  // namespace murvel
