// An AT-SPI registry for the tests, on the session bus of their run, that stands for a screen
// reader slow to answer. Qt's AT-SPI bridge asks the registry's device event controller
// (NotifyListenersSync) about every key the user types, and holds the key back until the answer:
// this registry answers after a delay a test sets, or never, and with "not taken" (the
// application gets the key) or "taken" (the screen reader keeps it, as Orca keeps its commands).
//
//     slow_registry
//
// It prints "ready" once it owns its names. It is the accessibility bus' launcher too
// (org.a11y.Bus): accessibility is on (org.a11y.Status), and the accessibility bus is the session
// bus itself. Of the registry it serves just enough for the bridge: it embeds the application
// (Socket.Embed), and names one event listener, as a screen reader that has started
// (Registry.GetRegisteredEvents), so that the bridge sends the keys. A test sets how it answers,
// and reads the keys it was told of, a line each as "press 3" or "release 3", through the
// interface org.zahlix.SlowRegistry at its root path:
//
//     Answer(int32 delay_ms, bool taken)   from now on; a delay below 0 is never
//     Keys() -> as                          the keys told since the last Keys()

#include <cstdio>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

namespace {

const QString launcherName = QStringLiteral("org.a11y.Bus");
const QString launcherPath = QStringLiteral("/org/a11y/bus");
const QString registryName = QStringLiteral("org.a11y.atspi.Registry");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString controllerPath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");

// An AT-SPI object reference: a bus name and an object path, D-Bus type (so).
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const ObjectReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ObjectReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

// A registered event listener: the listener's bus name and the event it listens for, type (ss).
struct EventListener {
    QString service;
    QString event;
};

QDBusArgument &operator<<(QDBusArgument &argument, const EventListener &listener)
{
    argument.beginStructure();
    argument << listener.service << listener.event;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, EventListener &listener)
{
    argument.beginStructure();
    argument >> listener.service >> listener.event;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(ObjectReference)
Q_DECLARE_METATYPE(EventListener)

namespace {

// The key of a device event, type (uiiiisb): its kind (0 pressed, 1 released) first and its text
// sixth; the rest is not read.
QString keyOf(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.isEmpty() || !arguments[0].canConvert<QDBusArgument>())
        return QStringLiteral("(no key)");
    const auto event = arguments[0].value<QDBusArgument>();
    uint type = 0;
    int id = 0;
    int hardwareCode = 0;
    int modifiers = 0;
    int timestamp = 0;
    QString text;
    bool isText = false;
    event.beginStructure();
    event >> type >> id >> hardwareCode >> modifiers >> timestamp >> text >> isText;
    event.endStructure();
    return QString::fromUtf8(type == 0 ? "press " : "release ") + text;
}

class SlowRegistry : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString member = message.member();
        if (message.path() == controllerPath && member == u"NotifyListenersSync") {
            keys_ << keyOf(message);
            message.setDelayedReply(true);
            if (delay_ms_ < 0)
                return true; // never answered
            QTimer::singleShot(delay_ms_, [connection, reply = message.createReply(taken_)] {
                QDBusConnection(connection).send(reply);
            });
            return true;
        }
        if (message.path() == launcherPath && member == u"GetAddress") {
            connection.send(message.createReply(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")));
            return true;
        }
        if (message.path() == launcherPath && message.interface() == u"org.freedesktop.DBus.Properties" &&
            (member == u"Get" || member == u"GetAll")) {
            // IsEnabled and ScreenReaderEnabled of org.a11y.Status: both on.
            if (member == u"Get")
                connection.send(message.createReply(QVariant::fromValue(QDBusVariant(true))));
            else
                connection.send(message.createReply(QVariantMap{
                    {QStringLiteral("IsEnabled"), true}, {QStringLiteral("ScreenReaderEnabled"), true}}));
            return true;
        }
        if (message.path() == rootPath && member == u"Embed") {
            connection.send(message.createReply(
                QVariant::fromValue(ObjectReference{connection.baseService(), QDBusObjectPath(rootPath)})));
            return true;
        }
        if (message.path() == registryPath && member == u"GetRegisteredEvents") {
            const QList<EventListener> listeners{{connection.baseService(), QStringLiteral("object:")}};
            connection.send(message.createReply(QVariant::fromValue(listeners)));
            return true;
        }
        if (message.interface() == u"org.zahlix.SlowRegistry" && member == u"Answer" &&
            message.arguments().size() == 2) {
            delay_ms_ = message.arguments()[0].toInt();
            taken_ = message.arguments()[1].toBool();
            connection.send(message.createReply());
            return true;
        }
        if (message.interface() == u"org.zahlix.SlowRegistry" && member == u"Keys") {
            connection.send(message.createReply(keys_));
            keys_.clear();
            return true;
        }
        connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                 QStringLiteral("the test's registry has no ") + member));
        return true;
    }

private:
    int delay_ms_ = 0;
    bool taken_ = false;
    QStringList keys_;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    qDBusRegisterMetaType<ObjectReference>();
    qDBusRegisterMetaType<EventListener>();
    qDBusRegisterMetaType<QList<EventListener>>();

    SlowRegistry registry;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(QStringLiteral("/"), &registry, QDBusConnection::SubPath) ||
        !bus.registerService(launcherName) || !bus.registerService(registryName)) {
        std::fprintf(stderr, "slow_registry: cannot serve the registry: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}
