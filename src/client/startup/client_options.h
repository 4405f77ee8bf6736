// What Mirrel's command line sets.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "foundation/geometry.h"

namespace murvel {

class QIVApp;

// The faces are in UTF-8.
struct FontOptions {
    // The height of the characters in pixels, at least 1.
    int size = 12;
    std::string face = "Arial";
    // Empty stands for `face`.
    std::string buttonFace{};
};

// The serial line whose bytes act as keys in a plot box.
struct SerialKeysOption {
    static constexpr char kFirstPort[] = "COM1";
    static constexpr char kTelnet[] = "TELNET";

    // One of the two names above, or else a device's path in UTF-8.
    std::string device;
    int baudRate = 0;

    bool operator==(const SerialKeysOption&) const = default;
};

// The bit of a parallel port whose pulses are counted. The numbers are as they were given.
struct TriggerOption {
    int port = 0;
    int bit = 0;
    int level = 0;

    bool operator==(const TriggerOption&) const = default;
};

struct TimeLogOptions {
    bool on = false;
    // Into a file of our own rather than to Sorvane.
    bool local = false;
    // Of that file.
    std::filesystem::path folder{};
    // Gets a copy of the file at the end. May be empty.
    std::filesystem::path copyFolder{};
};

// Where the configuration files are looked for.
struct ClientFolders {
    // The working directory at the start; relative paths in options are taken from here.
    std::filesystem::path home{};
    std::filesystem::path fixed{};
};

struct ClientOptions {
    // For each of these three, the configuration files stand in when it is empty.
    std::string name{};
    // Host names or addresses, joined by ",".
    std::string servers{};
    std::optional<int> channel{};

    // Without one the window has the screen's size.
    std::optional<Size> windowSize{};
    Point windowPosition{};
    FontOptions fonts{};
    TimeLogOptions timeLog{};
    std::optional<TriggerOption> trigger{};
    std::optional<SerialKeysOption> serialKeys{};
    ClientFolders folders{};
};

// Applies the words from left to right, LANGUAGE to the application itself. A faulty value is ignored, some
// after a message. Nothing, after a message, when Mirrel must not start.
std::optional<ClientOptions> ReadClientOptions(std::span<const std::string> words,
                                               const ClientFolders& folders, QIVApp& app);

}  // namespace murvel
