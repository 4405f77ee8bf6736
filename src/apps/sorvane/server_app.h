// Sorvane's application object: it puts the session and the main window together, and takes them apart.
#pragma once

#include <memory>
#include <span>
#include <string>

#include <QSettings>

#include "apps/sorvane/workplace/main_frame.h"
#include "editor/ui/dialogs/edit_dialogs.h"
#include "foundation/app/app.h"
#include "server/session.h"

namespace murvel {

class CYUSrvrApp final : public QIVApp {
public:
    explicit CYUSrvrApp(const OutsideWorld& world);

    // The start-up, from the words of the command line. False after a message.
    bool InitInstance(std::span<const std::string> words);

private:
    void OpenFirstDocument(const SessionSettings& settings);

    // Each needs those before it.
    QSettings m_profile;
    EditDialogs m_editDialogs;
    std::unique_ptr<Network> m_network;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<CMainFrame> m_frame;
};

}  // namespace murvel
