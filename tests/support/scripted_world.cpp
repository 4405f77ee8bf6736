/*
 * Stands in for the user and the system by noting down what is asked and answering from queues
 * that the test fills. A dialog first records its request, then runs whileOpen, then takes its
 * answer, so the callback sees the request and can still queue the answer. ScriptedWorld::Outside
 * ties these parts to the fake loop and the real code pages.
 */
#include "tests/support/scripted_world.h"

#include <utility>

#include "platform/code_pages/qt_code_pages.h"

namespace murvel::test {
namespace {

// The empty value cancels.
template <typename Answer>
Answer TakeAnswer(std::deque<Answer>& answers) {
    if (answers.empty()) {
        // Depending on the queue this is false, no string or an empty list of paths.
        return {};
    }
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

// By value, since the action may replace itself.
void Run(std::function<void()> action) {  // NOLINT(performance-unnecessary-value-param)
    if (action) {
        action();
    }
}

}  // namespace

std::vector<std::string> ScriptedDialogs::TakeMessages() {
    return std::exchange(messages, {});
}

void ScriptedDialogs::ShowMessage(std::string_view text) {
    messages.emplace_back(text);
    Run(whileOpen);
}

bool ScriptedDialogs::AskQuestion(std::string_view question, std::string_view firstCaption,
                                  std::string_view secondCaption) {
    questions.push_back({std::string(question), std::string(firstCaption), std::string(secondCaption)});
    Run(whileOpen);
    return TakeAnswer(answers);
}

std::optional<std::string> ScriptedDialogs::AskForString(std::string_view prompt, std::string_view proposal) {
    prompts.push_back({std::string(prompt), std::string(proposal)});
    Run(whileOpen);
    return TakeAnswer(promptAnswers);
}

std::optional<std::filesystem::path> ScriptedFileChooser::AskOpenFileName(const FileRequest& request) {
    // Uses up one whole entry of the queue, so paths after the first are dropped.
    const std::vector<std::filesystem::path> paths = AskOpenFileNames(request);
    return paths.empty() ? std::nullopt : std::optional(paths.front());
}

std::vector<std::filesystem::path> ScriptedFileChooser::AskOpenFileNames(const FileRequest& request) {
    requests.push_back(request);
    return TakeAnswer(answers);
}

std::optional<std::filesystem::path> ScriptedFileChooser::AskSaveFileName(const FileRequest& request) {
    return AskOpenFileName(request);
}

bool RecordingProcessStarter::Start(const std::vector<std::string>& words,
                                    const std::filesystem::path& directory, ExitCall onExit) {
    started.push_back({words, directory});
    // A failed start is recorded too but adds no exit call, so after one the indexes of the two
    // lists no longer match.
    if (succeeds) {
        exitCalls.push_back(std::move(onExit));
    }
    return succeeds;
}

bool ScriptedLoopBreak::IsPending() {
    // Without a value this comparison is false, and so is the result below. After PressAfter(2)
    // the polls give false, false, then true until Release.
    if (m_pollsLeft > 0) {
        --*m_pollsLeft;
        return false;
    }
    return m_pollsLeft.has_value();
}

const CodePages& RealCodePages() {
    static const QtCodePages kCodePages;
    return kCodePages;
}

OutsideWorld ScriptedWorld::Outside() {
    // The loop is passed twice because it is both the clock and the event loop.
    return {dialogs, fileChooser, loop, loop, processes, loopBreak, network, RealCodePages()};
}

}  // namespace murvel::test
