// Mirrel, the program on each subject's computer.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include <QApplication>
#include <QIcon>

#include "client/client_app.h"
#include "client/document/client_doc.h"
#include "client/ui/look.h"
#include "client/ui/replacer_frame.h"
#include "clientview/devices/trigger_counter.h"
#include "clientview/ui/client_views.h"
#include "clientview/ui/devices/comm_monitor.h"
#include "foundation/app/app.h"
#include "foundation/io/native_socket.h"
#include "messaging/transport/tcp_network.h"
#include "platform/application_start.h"
#include "platform/parallel_port.h"
#include "platform/real_world.h"
#include "platform/termination.h"

namespace murvel {
namespace {

bool ReadOptions(CYucApp& app) {
    std::error_code error;
    const std::filesystem::path home = std::filesystem::current_path(error);
    if (error) {
        app.ShowMessage("_getcwd error");
        return false;
    }
    return app.InitInstance(CommandLineWords(), {.home = home, .fixed = FixedConfigurationFolder()});
}

int RunMirrel() {
    RealWorld world(Program::Mirrel);
    CYucApp app(world.Outside());
    const AppScope appScope(app);
    // The exit copies the time log. A modal dialog may be open, and some ask again until they are answered,
    // so the event loop is not left; there is nothing else to save.
    const TerminationRequests termination([&app] {
        app.ExitInstance();
        std::_Exit(EXIT_SUCCESS);
    });
    if (!ReadOptions(app)) {
        return EXIT_FAILURE;
    }
    const std::unique_ptr<Network> network = MakeTcpNetwork(app, kServerLimits);
    ClientViews views(app.Options());
    CReplacerFrame frame(app.Options(), &views);
    CClientDoc document(app, *network, frame);
    if (!document.OnNewDocument()) {
        return EXIT_FAILURE;
    }
    frame.Open();

    std::optional<GCommMonitor> serialKeys;
    if (const auto& option = app.Options().serialKeys) {
        serialKeys.emplace(app, *option);
        QObject::connect(&frame, &CReplacerFrame::ViewReplaced,
                         [&] { serialKeys->Serve(document.GetScreen()); });
    }
    std::optional<CTriggerCounter> triggers;
    if (const auto& option = app.Options().trigger) {
        triggers.emplace(app, document, *option).Start(OpenParallelPortRegister(option->port));
    }

    QApplication::exec();
    app.ExitInstance();
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace murvel

int main(int argc, char** argv) {
    // A room's connections take more descriptors than the usual limit allows, and what a flood of large
    // records took goes back to the system.
    murvel::RaiseOpenFileLimit();
    murvel::ReturnLargeBlocksToTheSystem();
    const std::unique_ptr<QApplication> qt = murvel::StartApplication(argc, argv, "mirrel");
    QApplication::setApplicationName("Mirrel");
    QApplication::setApplicationVersion(MURVEL_VERSION);
    QApplication::setWindowIcon(QIcon(":/mirrel.svg"));
    murvel::ApplyMirrelLook();
    return murvel::RunMirrel();
}
