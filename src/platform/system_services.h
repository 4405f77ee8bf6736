// Other programs and the network interfaces of this computer.
#pragma once

#include "foundation/app/outside_world.h"

namespace murvel {

// The program inherits our environment, but none of our files and sockets, and outlives us.
class SystemProcessStarter : public ProcessStarter {
public:
    bool Start(const std::vector<std::string>& words, const std::filesystem::path& directory) override;
};

class SystemNetworkInterfaces : public NetworkInterfaces {
public:
    std::vector<std::string> Addresses() const override;
    std::string HostName() const override;
};

// Where a lab keeps the configuration files that all users of a computer share.
std::filesystem::path FixedConfigurationFolder();

}  // namespace murvel
