// Other programs and the network interfaces of this computer.
#pragma once

#include <memory>

#include "foundation/app/outside_world.h"

namespace murvel {

// The program inherits our environment, but none of our files and sockets, and outlives us. On Windows it is
// started detached, and its end goes unseen. The loop must outlive the starter. The exit call is posted to
// the loop as it is: pass one guarded by a CallQueue, as QIVApp::StartProgram does.
class SystemProcessStarter : public ProcessStarter {
public:
    explicit SystemProcessStarter(EventLoop& loop);
    SystemProcessStarter(const SystemProcessStarter&) = delete;
    SystemProcessStarter& operator=(const SystemProcessStarter&) = delete;
    ~SystemProcessStarter() override;

    bool Start(const std::vector<std::string>& words, const std::filesystem::path& directory,
               ExitCall onExit) override;

    // Shared with the threads that wait for the programs, which may outlive the starter.
    struct ExitReports;

private:
    std::shared_ptr<ExitReports> m_reports;
};

class SystemNetworkInterfaces : public NetworkInterfaces {
public:
    std::vector<std::string> Addresses() const override;
    std::string HostName() const override;
};

// Where a lab keeps the configuration files that all users of a computer share.
std::filesystem::path FixedConfigurationFolder();

}  // namespace murvel
