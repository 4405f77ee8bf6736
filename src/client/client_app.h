// Mirrel's application object: the options, the identity that the server assigns, and the local time log.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "client/startup/client_options.h"
#include "client/time_log.h"
#include "foundation/app/app.h"

namespace murvel {

class CYucApp : public QIVApp {
public:
    // Registers every class that a message can hold.
    explicit CYucApp(const OutsideWorld& world);

    // Reads the command line. False, after a message, when Mirrel must not start.
    bool InitInstance(std::span<const std::string> words, const ClientFolders& folders);
    // Copies the local time log to where the options want it.
    void ExitInstance();

    const ClientOptions& Options() const { return m_options; }
    AssignedIdentity& Identity() { return m_identity; }

    // Opens the file of the identity's session, if the time log is a local one.
    void OpenTimeLogFile();
    // Opens no dialog: the first failure is reported through the event loop.
    void WriteTimeLogLine(std::string_view clientName, std::string_view entry);

private:
    ClientOptions m_options;
    AssignedIdentity m_identity;
    TimeLogFile m_timeLogFile;
    bool m_timeLogFailed = false;
    CallQueue m_calls{*this};
};

}  // namespace murvel
