// Messages and questions through GetTheApp(). They are modal and run the event loop, so whatever the caller
// knew may have changed when they return.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/app/outside_world.h"

namespace murvel {

// The only one of these that another thread may call: the message is then queued.
void ShowMessage(std::string_view text);

// True for the first button only. A button with an empty caption is hidden.
bool AskQuestion(std::string_view question, std::string_view firstCaption, std::string_view secondCaption);

// True for `goOnCaption` only. Neither Enter nor closing the dialog goes on.
bool ConfirmRiskyAction(std::string_view warning, std::string_view goOnCaption,
                        std::string_view cancelCaption);

// Cancel gives nothing.
std::optional<std::string> AskForString(std::string_view prompt);
std::optional<std::string> AskForStringWithDefault(std::string_view prompt, std::string_view proposal);
std::optional<std::filesystem::path> AskOpenFileName(const FileRequest& request = {});
std::optional<std::filesystem::path> AskSaveFileName(const FileRequest& request = {});
// In ascending, case-sensitive order.
std::vector<std::filesystem::path> AskOpenFileNames(const FileRequest& request = {});

}  // namespace murvel
