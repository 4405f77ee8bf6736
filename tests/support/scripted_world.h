// The outside world for tests: it records what the code shows and starts, answers as it was told to, and
// lets time pass only on request.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/app/outside_world.h"
#include "tests/support/fake_loop.h"

namespace murvel::test {

// A question or prompt that finds no answer waiting is cancelled.
class ScriptedDialogs : public Dialogs {
public:
    struct Question {
        std::string text;
        std::string firstCaption;
        std::string secondCaption;
        bool operator==(const Question&) const = default;
    };
    struct Prompt {
        std::string text;
        std::string proposal;
        bool operator==(const Prompt&) const = default;
    };

    std::deque<bool> answers;
    std::deque<std::optional<std::string>> promptAnswers;
    // Runs while any dialog is open, to play what the event loop would do meanwhile.
    std::function<void()> whileOpen;

    std::vector<std::string> messages;
    std::vector<Question> questions;
    std::vector<Prompt> prompts;

    // The messages since the last call.
    std::vector<std::string> TakeMessages();

    void ShowMessage(std::string_view text) override;
    bool AskQuestion(std::string_view question, std::string_view firstCaption,
                     std::string_view secondCaption) override;
    std::optional<std::string> AskForString(std::string_view prompt, std::string_view proposal) override;
};

// Each dialog takes the next answer. An empty answer, or none, cancels it.
class ScriptedFileChooser : public FileChooser {
public:
    std::deque<std::vector<std::filesystem::path>> answers;
    std::vector<FileRequest> requests;

    void WillChoose(const std::filesystem::path& path) { answers.push_back({path}); }

    std::optional<std::filesystem::path> AskOpenFileName(const FileRequest& request) override;
    std::vector<std::filesystem::path> AskOpenFileNames(const FileRequest& request) override;
    std::optional<std::filesystem::path> AskSaveFileName(const FileRequest& request) override;
};

class RecordingProcessStarter : public ProcessStarter {
public:
    struct Started {
        std::vector<std::string> words;
        std::filesystem::path directory;
        bool operator==(const Started&) const = default;
    };

    std::vector<Started> started;
    // Those of the programs that started, in the same order. A program ends when a test makes its call.
    std::vector<ExitCall> exitCalls;
    bool succeeds = true;

    bool Start(const std::vector<std::string>& words, const std::filesystem::path& directory,
               ExitCall onExit) override;
};

class ScriptedLoopBreak : public LoopBreak {
public:
    // The key counts as pressed once it has been asked for that many times, until Release.
    void PressAfter(int polls) { m_pollsLeft = polls; }
    void Release() { m_pollsLeft.reset(); }

    bool IsPending() override;

private:
    std::optional<int> m_pollsLeft;
};

class ScriptedNetwork : public NetworkInterfaces {
public:
    std::vector<std::string> addresses = {"127.0.0.1"};
    std::string hostName = "labpc";

    std::vector<std::string> Addresses() const override { return addresses; }
    std::string HostName() const override { return hostName; }
};

// The real conversions.
const CodePages& RealCodePages();

// Give `world.Outside()` to an application. A server and its clients that are to share one time get a world
// each, all built on the same loop.
class ScriptedWorld {
public:
    ScriptedWorld() : loop(m_ownLoop) {}
    explicit ScriptedWorld(FakeLoop& sharedLoop) : loop(sharedLoop) {}

    OutsideWorld Outside();

private:
    FakeLoop m_ownLoop;

public:
    FakeLoop& loop;
    ScriptedDialogs dialogs;
    ScriptedFileChooser fileChooser;
    RecordingProcessStarter processes;
    ScriptedLoopBreak loopBreak;
    ScriptedNetwork network;
};

}  // namespace murvel::test
