#include "client/client_app.h"

#include <optional>
#include <utility>

#include "messaging/messaging_classes.h"

namespace murvel {

CYucApp::CYucApp(const OutsideWorld& world) : QIVApp(world) {
    RegisterMessagingClasses();
}

bool CYucApp::InitInstance(std::span<const std::string> words, const ClientFolders& folders) {
    const AppScope scope(*this);
    const std::optional<ClientOptions> options = ReadClientOptions(words, folders, *this);
    m_options = options.value_or(ClientOptions{});
    return options.has_value();
}

void CYucApp::ExitInstance() {
    const AppScope scope(*this);
    if (!m_options.timeLog.copyFolder.empty()) {
        m_timeLogFile.CopyTo(m_options.timeLog.copyFolder, m_identity);
    }
}

void CYucApp::OpenTimeLogFile() {
    if (m_options.timeLog.local) {
        m_timeLogFile.Open(m_options.timeLog.folder, m_identity);
    }
}

void CYucApp::WriteTimeLogLine(std::string_view clientName, std::string_view entry) {
    try {
        m_timeLogFile.WriteLine(m_identity, clientName, entry);
    } catch (const FileError& error) {
        if (!std::exchange(m_timeLogFailed, true)) {
            m_calls.Post([this, reason = std::string(error.what())] {
                ShowMessage("Please inform the Experimenter: the time log could not be written: " + reason);
            });
        }
    }
}

}  // namespace murvel
