// Sorvane, the experimenter's editor and server.
#include <cstdlib>

#include <QApplication>

#include "apps/sorvane/server_app.h"
#include "foundation/app/app.h"
#include "platform/real_world.h"

int main(int argc, char** argv) {
    const QApplication qt(argc, argv);
    QApplication::setOrganizationName("Murvel");
    QApplication::setApplicationName("Sorvane");
    QGuiApplication::setDesktopFileName("sorvane");

    murvel::RealWorld world(murvel::Program::Sorvane);
    murvel::CYUSrvrApp app(world.Outside());
    const murvel::AppScope appScope(app);
    return app.InitInstance(murvel::CommandLineWords()) ? QApplication::exec() : EXIT_FAILURE;
}
