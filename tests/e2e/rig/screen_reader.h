// Reads what other programs show, the way a screen reader does: through the accessibility interface (AT-SPI)
// that every Qt program has. It runs a message bus of its own, so the desktop's is neither needed nor
// touched.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QDBusConnection>
#include <QObject>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>

#include "tests/e2e/rig/child_process.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {

// A window or a widget that is being shown.
struct Element {
    // As AT-SPI names it: "frame", "dialog", "push button", "text".
    QString role;
    // A title, a caption, or the words of a label or of a text that cannot be edited.
    QString name;
    // On the display.
    QRect rect;
    bool isEntry = false;
    // What an entry holds.
    QString contents{};
};

class ScreenReader : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")

public:
    ScreenReader();
    ~ScreenReader() override;

    // Makes a program that is started with this environment readable.
    void Prepare(QProcessEnvironment& environment) const;

    // Parents come before their children. Empty while the program is starting, and when a widget went away
    // during the reading.
    std::vector<Element> Read(qint64 process);

public Q_SLOTS:
    // Programs ask the session bus where the accessibility bus is. Ours is both.
    QString GetAddress() const { return m_address; }

private:
    std::optional<QString> FindService(qint64 process);

    TempFolder m_folder;
    ChildProcess m_daemon;
    QString m_address;
    QDBusConnection m_bus;
    std::map<qint64, QString> m_services;
};

}  // namespace murvel::test
