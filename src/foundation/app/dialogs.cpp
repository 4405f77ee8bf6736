/*
 * Forwards each message or question to the dialogs or file chooser of the current application. The
 * application is looked up anew in each call, so GetTheApp's rules about scopes apply, and without
 * an application it throws.
 */
#include "foundation/app/dialogs.h"

#include <algorithm>

#include "foundation/app/app.h"

namespace murvel {

void ShowMessage(std::string_view text) {
    GetTheApp().ShowMessage(text);
}

bool AskQuestion(std::string_view question, std::string_view firstCaption, std::string_view secondCaption) {
    return GetTheApp().World().dialogs.AskQuestion(question, firstCaption, secondCaption);
}

bool ConfirmRiskyAction(std::string_view warning, std::string_view goOnCaption,
                        std::string_view cancelCaption) {
    return GetTheApp().World().dialogs.ConfirmRiskyAction(warning, goOnCaption, cancelCaption);
}

std::optional<std::string> AskForString(std::string_view prompt) {
    return AskForStringWithDefault(prompt, {});
}

std::optional<std::string> AskForStringWithDefault(std::string_view prompt, std::string_view proposal) {
    return GetTheApp().World().dialogs.AskForString(prompt, proposal);
}

std::optional<std::filesystem::path> AskOpenFileName(const FileRequest& request) {
    return GetTheApp().World().fileChooser.AskOpenFileName(request);
}

std::optional<std::filesystem::path> AskSaveFileName(const FileRequest& request) {
    return GetTheApp().World().fileChooser.AskSaveFileName(request);
}

std::vector<std::filesystem::path> AskOpenFileNames(const FileRequest& request) {
    std::vector<std::filesystem::path> paths = GetTheApp().World().fileChooser.AskOpenFileNames(request);
    // Compares whole path strings, not element by element as path's own operator does: "a-b/x"
    // comes before "a/x" because '-' sorts before '/'.
    std::ranges::sort(paths, {}, &std::filesystem::path::native);
    return paths;
}

}  // namespace murvel
