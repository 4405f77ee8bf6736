// Sorvane, the experimenter's editor and server.
#include <cstdlib>
#include <memory>

#include <QApplication>

#include "apps/sorvane/server_app.h"
#include "foundation/app/app.h"
#include "foundation/io/native_socket.h"
#include "platform/application_start.h"
#include "platform/real_world.h"

int main(int argc, char** argv) {
    // A room's connections take more descriptors than the usual limit allows, and what a flood of large
    // records took goes back to the system.
    murvel::RaiseOpenFileLimit();
    murvel::ReturnLargeBlocksToTheSystem();
    const std::unique_ptr<QApplication> qt = murvel::StartApplication(argc, argv, "sorvane");
    QApplication::setOrganizationName("Murvel");
    QApplication::setApplicationName("Sorvane");
    QGuiApplication::setDesktopFileName("sorvane");

    murvel::RealWorld world(murvel::Program::Sorvane);
    murvel::CYUSrvrApp app(world.Outside());
    const murvel::AppScope appScope(app);
    return app.InitInstance(murvel::CommandLineWords()) ? QApplication::exec() : EXIT_FAILURE;
}
