/*
 * Works out the client's name, its servers and their port by going through several sources in
 * order of preference and taking the first that will do. What will do differs: a name must not be
 * empty and a channel must be valid, but a server file settles the matter as soon as it can be
 * read. Nothing is remembered between calls.
 */
#include "client/link/configuration.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "foundation/app/app.h"
#include "foundation/app/system.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "messaging/transport/network.h"

namespace murvel {
namespace {

constexpr char kNameFileName[] = "name.pmq";
constexpr char kPortFileName[] = "port.pmq";
constexpr char kDefaultName[] = "noname";
constexpr char kDefaultServer[] = "127.0.0.1";
constexpr std::size_t kMaxLineLength = 99;

// The cut comes before the trim, so blanks that end up just before the cut go as well. At most 99
// bytes remain.
std::string Shortened(std::string_view line) {
    return std::string(TrimRight(line.substr(0, kMaxLineLength)));
}

// Nothing when the file cannot be read.
std::optional<std::string> ReadFirstLine(const std::filesystem::path& path) {
    try {
        // An empty file gives an empty string, not nothing, and FindServerList tells the two
        // apart.
        return Shortened(TextFileReader(path).ReadLine().value_or(""));
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::string FindServerList(const ClientOptions& options) {
    if (!options.servers.empty()) {
        return options.servers;
    }
    for (const auto& folder : {options.folders.home, options.folders.fixed}) {
        if (const std::optional<std::string> line = ReadFirstLine(folder / kServerAddressFileName)) {
            return *line;
        }
    }
    return GetLocalIPAddresses().value_or(kDefaultServer);
}

// A channel that gives no port counts as absent.
int FindChannel(const ClientOptions& options) {
    if (options.channel && IsValidChannel(*options.channel)) {
        return *options.channel;
    }
    // A file whose channel is not valid does not end the search; the next folder is tried. If none
    // serves, channel 0 makes the port kBasePort itself.
    for (const auto& folder : {options.folders.home, options.folders.fixed}) {
        if (const std::optional<std::string> line = ReadFirstLine(folder / kPortFileName)) {
            if (const int channel = ParseLeadingInteger(*line).value_or(0); IsValidChannel(channel)) {
                return channel;
            }
        }
    }
    return 0;
}

}  // namespace

std::string FindClientName(const ClientOptions& options) {
    const QIVApp& app = GetTheApp();
    // The whole array is filled before the first name is looked at, so the files are read and the
    // host name is fetched even if the options give a name.
    const std::string candidates[] = {
        options.name,
        ReadFirstLine(options.folders.home / kNameFileName).value_or(""),
        Shortened(app.FromUtf8Lossy(app.World().network.HostName())),
        ReadFirstLine(options.folders.fixed / kNameFileName).value_or(""),
        GetLocalIPAddresses().value_or(""),
    };
    for (const std::string& name : candidates) {
        if (!name.empty()) {
            return name;
        }
    }
    return kDefaultName;
}

std::vector<std::string> FindServers(const ClientOptions& options) {
    const std::string list = FindServerList(options);
    std::vector<std::string> servers;
    // TakeUntil shortens the rest, which ends the loop. "a, b" gives "a" and " b", with its blank.
    for (std::string_view rest = list; !rest.empty();) {
        servers.emplace_back(TakeUntil(rest, ','));
    }
    return servers;
}

int FindServerPort(const ClientOptions& options) {
    return kBasePort + FindChannel(options);
}

}  // namespace murvel
