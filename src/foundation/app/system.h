// What the programs ask of their computer through GetTheApp(): time stamps, addresses, other programs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/app/outside_world.h"

namespace murvel {

// The local time for a session's name. When there is none, tells the user; the caller then exits with 1.
std::optional<CalendarTime> ReadStartTime();
// "140307" and "140307_0905".
std::string DateStamp(const CalendarTime& time);
std::string DateTimeStamp(const CalendarTime& time);

// The file through which clients find the server.
inline constexpr char kServerAddressFileName[] = "server.pmq";

// This computer's IPv4 addresses joined by ",". Loopback counts only when there is no other.
std::optional<std::string> GetLocalIPAddresses();
// False when there is no address or the file cannot be written.
bool WriteServerAddressFile(const std::filesystem::path& directory);

// Splits as Windows programs do. Blanks and TABs separate words, except between double quotes, where two
// quotes stand for one. Backslashes are literal, except before a quote: there each pair gives one, and an odd
// one makes the quote literal.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Starts the program that the first word names, without a shell, and does not wait. Both texts are 8-bit; an
// empty directory is our own. A failure shows no message.
bool StartProcess(std::string_view commandLine, std::string_view directory);

// Whether the experimenter has asked to break out of a treatment's loops.
bool IsHotKeyPending();

}  // namespace murvel
