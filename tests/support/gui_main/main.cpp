#include <gmock/gmock.h>

#include <QApplication>
#include <QStandardPaths>

#include "foundation/app/app.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // The tests need no display; "-platform xcb" on the command line shows their windows on one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // Every thread of a test says which application it works for, and every context has its own clock and
    // random generator, whatever the build.
    murvel::RequireAppScopes();
    murvel::RequireGivenCollaborators();
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
