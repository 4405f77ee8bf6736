/*
 * Answers each request as a user who cancels would, after adding its question, prompt, title or
 * program name to the messages. The converter prints these messages and fails if there are any, so
 * a request shows up even when its caller carries on after the refusal.
 */
#include "examples/converter/build_world.h"

namespace murvel {

bool BuildWorld::AskQuestion(std::string_view question, std::string_view /*firstCaption*/,
                             std::string_view /*secondCaption*/) {
    ShowMessage(question);
    return false;
}

std::optional<std::string> BuildWorld::AskForString(std::string_view prompt, std::string_view /*proposal*/) {
    ShowMessage(prompt);
    return std::nullopt;
}

std::optional<std::filesystem::path> BuildWorld::AskOpenFileName(const FileRequest& request) {
    ShowMessage(request.title);
    return std::nullopt;
}

std::vector<std::filesystem::path> BuildWorld::AskOpenFileNames(const FileRequest& request) {
    ShowMessage(request.title);
    return {};
}

std::optional<std::filesystem::path> BuildWorld::AskSaveFileName(const FileRequest& request) {
    ShowMessage(request.title);
    return std::nullopt;
}

bool BuildWorld::Start(const std::vector<std::string>& words, const std::filesystem::path& /*directory*/,
                       ExitCall /*onExit*/) {
    // The words may be empty, and front() must not be called on an empty vector.
    ShowMessage("Nothing is started during the build: " + (words.empty() ? std::string() : words.front()));
    return false;
}

}  // namespace murvel
