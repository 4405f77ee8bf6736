// Who this client is and where its server listens: from the options, else from the configuration files
// "name.pmq", "server.pmq" and "port.pmq", else from this computer. The files are read afresh at every call.
#pragma once

#include <string>
#include <vector>

#include "client/startup/client_options.h"

namespace murvel {

// Never empty.
std::string FindClientName(const ClientOptions& options);

// The hosts to try, in order and exactly as they were written.
std::vector<std::string> FindServers(const ClientOptions& options);

int FindServerPort(const ClientOptions& options);

}  // namespace murvel
