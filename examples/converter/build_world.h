// The outside world of a program that runs during the build, with nobody to answer: it keeps the messages,
// cancels every question and file dialog, starts nothing and runs nothing later.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/app/outside_world.h"
#include "platform/code_pages/qt_code_pages.h"

namespace murvel {

class BuildWorld final : public Dialogs,
                         public FileChooser,
                         public Clock,
                         public EventLoop,
                         public ProcessStarter,
                         public LoopBreak,
                         public NetworkInterfaces {
public:
    OutsideWorld Outside() { return {*this, *this, *this, *this, *this, *this, *this, m_codePages}; }
    const std::vector<std::string>& Messages() const { return m_messages; }

    void ShowMessage(std::string_view text) override { m_messages.emplace_back(text); }
    bool AskQuestion(std::string_view question, std::string_view firstCaption,
                     std::string_view secondCaption) override;
    std::optional<std::string> AskForString(std::string_view prompt, std::string_view proposal) override;

    std::optional<std::filesystem::path> AskOpenFileName(const FileRequest& request) override;
    std::vector<std::filesystem::path> AskOpenFileNames(const FileRequest& request) override;
    std::optional<std::filesystem::path> AskSaveFileName(const FileRequest& request) override;

    // The clock stands still, so that a document is the same whenever it is made.
    Milliseconds Now() const override { return 0; }
    CalendarTime LocalTime() const override { return {}; }
    std::int64_t SecondsSince1970() const override { return 0; }

    void Post(Call /*call*/) override {}
    bool IsGuiThread() const override { return true; }
    TimerId StartTimer(Milliseconds /*delay*/, Call /*call*/) override { return ++m_lastTimerId; }
    void CancelTimer(TimerId /*id*/) override {}

    bool Start(const std::vector<std::string>& words, const std::filesystem::path& directory,
               ExitCall onExit) override;
    bool IsPending() override { return false; }
    std::vector<std::string> Addresses() const override { return {}; }
    std::string HostName() const override { return {}; }

private:
    QtCodePages m_codePages;
    std::vector<std::string> m_messages;
    TimerId m_lastTimerId = 0;
};

}  // namespace murvel
