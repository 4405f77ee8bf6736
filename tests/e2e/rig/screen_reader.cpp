/*
 * Runs a private message bus, poses on it as the accessibility bus's launcher, and walks the tree
 * of widgets that a program offers there. A program started with the environment from Prepare()
 * asks GetAddress() and is sent back to the same bus. Read() then finds the program's connection
 * by its process number and collects what is showing, with several blocking calls for each widget.
 * A widget may vanish between two of them, and then the whole reading is dropped rather than
 * returned in part.
 */
#include "tests/e2e/rig/screen_reader.h"

#include <stdexcept>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include "platform/qt_conversions.h"

namespace murvel::test {
namespace {

// Without service folders, so that the bus starts no programs.
constexpr char kBusConfiguration[] = R"(<busconfig>
  <listen>unix:tmpdir=/tmp</listen>
  <policy context="default">
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
)";

constexpr char kRoot[] = "/org/a11y/atspi/accessible/root";
constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
// The states are bits, and both of these lie in the first of the 32-bit words that GetState
// returns.
constexpr uint kEditableState = 1u << 7;
constexpr uint kShowingState = 1u << 25;
constexpr uint kScreenCoordinates = 0;

// A type of its own, so that Read() and FindService() catch just this case and let other errors
// through.
struct NoAnswer {};

// One widget of another program. Every question throws NoAnswer once it is gone.
struct RemoteWidget {
    const QDBusConnection& bus;
    QString service;
    QString path = kRoot;

    // Blocks until the reply is there. An error, a timeout and a reply without arguments all count
    // as no answer.
    template <typename Answer>
    Answer Ask(const char* interface, const char* method, const QVariantList& arguments = {}) const {
        QDBusMessage question = QDBusMessage::createMethodCall(service, path, interface, method);
        question.setArguments(arguments);
        const QDBusMessage reply = bus.call(question);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            throw NoAnswer{};
        }
        // An array of structures is handed over unread, for the caller to walk through.
        if constexpr (std::is_same_v<Answer, QDBusArgument>) {
            return reply.arguments().front().value<QDBusArgument>();
        } else {
            return qdbus_cast<Answer>(reply.arguments().front());
        }
    }

    std::vector<RemoteWidget> Children() const {
        std::vector<RemoteWidget> children;
        const auto list = Ask<QDBusArgument>(kAccessible, "GetChildren");
        for (list.beginArray(); !list.atEnd(); list.endStructure()) {
            QString owner;
            QDBusObjectPath child;
            list.beginStructure();
            list >> owner >> child;
            // Each entry is a pair of bus name and path. The name is read to get past it, but the
            // child is asked through its parent's service.
            children.push_back({bus, service, child.path()});
        }
        // Without it, the reading of the array is never freed.
        list.endArray();
        return children;
    }

    // An empty list gives 0, so such a widget counts as not showing.
    uint State() const { return Ask<QList<uint>>(kAccessible, "GetState").value(0); }

    Element Describe(uint state) const {
        const auto name = Ask<QDBusVariant>("org.freedesktop.DBus.Properties", "Get", {kAccessible, "Name"});
        Element element{.role = Ask<QString>(kAccessible, "GetRoleName"),
                        .name = name.variant().toString(),
                        .rect = Ask<QRect>("org.a11y.atspi.Component", "GetExtents", {kScreenCoordinates})};
        // What can be edited goes into contents and leaves the name alone. Other text replaces the
        // name, so that it can be found like a label. The arguments 0 and -1 ask for the text from
        // its start to its end.
        if (element.role == "text") {
            element.isEntry = (state & kEditableState) != 0;
            (element.isEntry ? element.contents : element.name) =
                Ask<QString>("org.a11y.atspi.Text", "GetText", {0, -1});
        }
        return element;
    }
};

// Depth first, which puts parents before their children. A widget that is not showing is skipped
// with all that is below it, without being described.
void CollectShownChildren(const RemoteWidget& parent, std::vector<Element>& elements) {
    for (const RemoteWidget& child : parent.Children()) {
        if (const uint state = child.State(); (state & kShowingState) != 0) {
            elements.push_back(child.Describe(state));
            CollectShownChildren(child, elements);
        }
    }
}

}  // namespace

// Each step needs the one before: the configuration is written before the daemon reads it, and the
// daemon prints its address before we can connect. The address also serves as Qt's name for the
// connection, which keeps several readers in one process apart.
ScreenReader::ScreenReader()
    : m_daemon({.program = "dbus-daemon",
                .arguments = {"--nofork", "--print-address", "--config-file",
                              PathToQString(m_folder.Write("bus.conf", kBusConfiguration))}}),
      m_address(m_daemon.AwaitLine()),
      m_bus(QDBusConnection::connectToBus(m_address, m_address)) {
    // The object comes before the service name, so a program that sees the name also finds
    // something there to ask.
    if (!m_bus.registerObject("/org/a11y/bus", this, QDBusConnection::ExportAllSlots) ||
        !m_bus.registerService("org.a11y.Bus")) {
        throw std::runtime_error("The message bus cannot be reached.");
    }
}

ScreenReader::~ScreenReader() {
    // Qt keeps a named connection in a list of its own, so destroying m_bus alone would not close
    // it.
    QDBusConnection::disconnectFromBus(m_address);
}

void ScreenReader::Prepare(QProcessEnvironment& environment) const {
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

std::vector<Element> ScreenReader::Read(qint64 process) {
    std::vector<Element> elements;
    try {
        if (const std::optional<QString> service = FindService(process)) {
            CollectShownChildren({m_bus, *service}, elements);
        }
    } catch (const NoAnswer&) {
        elements.clear();
    }
    return elements;
}

// A program connects twice, and offers its widgets on only one of the connections.
std::optional<QString> ScreenReader::FindService(qint64 process) {
    if (const auto known = m_services.find(process); known != m_services.end()) {
        return known->second;
    }
    for (const QString& service : m_bus.interface()->registeredServiceNames().value()) {
        if (m_bus.interface()->servicePid(service).value() != process) {
            continue;
        }
        try {
            // The children are not used here: the call is a test, and throws on a connection that
            // offers no widgets.
            RemoteWidget{m_bus, service}.Children();
            // Only a success is remembered, so a program that is still starting is looked for
            // again at the next reading.
            return m_services[process] = service;
        } catch (const NoAnswer&) {
            continue;
        }
    }
    return std::nullopt;
}

}  // namespace murvel::test
