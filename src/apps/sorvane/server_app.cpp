/*
 * Brings the server up in a fixed order: the network, the session that uses it, the main window on
 * that session, then the first document. Without settings or a session, InitInstance returns false
 * before a window exists, and the program ends without entering its event loop.
 */
#include "apps/sorvane/server_app.h"

#include <optional>
#include <utility>

#include <QApplication>

#include "apps/sorvane/workplace/icons.h"
#include "messaging/transport/tcp_network.h"

namespace murvel {

CYUSrvrApp::CYUSrvrApp(const OutsideWorld& world)
    : QIVApp(world), m_network(MakeTcpNetwork(*this, kClientLimits)) {
    QApplication::setWindowIcon(WorkplaceIcon("sorvane"));
}

bool CYUSrvrApp::InitInstance(std::span<const std::string> words) {
    std::optional<SessionSettings> settings = ReadSessionSettings(words);
    m_session = settings ? Session::Open(*this, *m_network, std::move(*settings)) : nullptr;
    if (!m_session) {
        return false;
    }
    m_frame = std::make_unique<CMainFrame>(*m_session, m_editDialogs, m_profile);
    m_frame->show();
    // Takes the settings from the session, since the local ones have been moved from.
    OpenFirstDocument(m_session->Settings());
    return true;
}

// A document takes precedence and is only opened, whereas a treatment is also started, provided
// that it opens. With neither, an empty new treatment appears.
void CYUSrvrApp::OpenFirstDocument(const SessionSettings& settings) {
    Workspace& workspace = m_frame->GetWorkspace();
    if (!settings.document.empty()) {
        workspace.Open(settings.document);
    } else if (settings.treatment.empty()) {
        workspace.NewTreatment();
    } else if (const std::shared_ptr<Document> treatment = workspace.Open(settings.treatment)) {
        treatment->Start();
    }
}

}  // namespace murvel
