// A desktop portal for the tests, on the session bus of their run: it takes the portal's name
// (org.freedesktop.portal.Desktop) and serves the Settings interface's Read at its path from the
// settings given on its command line, as version 1 of the portal does (the value in a variant in
// a variant), and tells of a change by the portal's signal SettingChanged when a test asks it to:
//
//     fake_portal [--single-variant] [--unanswered N|all] [NAMESPACE KEY VALUE]...
//
//   VALUE                b:true, u:1 or s:HighContrast, a boolean, an unsigned or a string
//   --single-variant     answers with the value in one variant, as later versions do
//   --unanswered N|all   never answers the first N questions (or any), as a portal that hangs
//
// It prints "ready" once it owns the name. A key not given is answered with the portal's error
// for an unknown key. A test changes a setting by calling the method Change(NAMESPACE, KEY, VALUE)
// of the interface org.zahlix.FakePortal at the portal's path, with dbus-send:
//
//     dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop
//         /org/freedesktop/portal/desktop org.zahlix.FakePortal.Change
//         string:org.gnome.desktop.a11y.interface string:high-contrast variant:boolean:false
//
// which sets the value and sends SettingChanged before its answer. Flood(NAMESPACE, KEY, COUNT,
// PER_SECOND) turns a boolean setting over COUNT times, PER_SECOND times a second, each time with
// SettingChanged, as a desktop in a loop may; it answers once the last change has gone out, which
// leaves the setting turned over once when COUNT is odd.

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <QVariant>

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

QVariant valueOf(const QString &text)
{
    const QString value = text.mid(2);
    if (text.startsWith(u"b:"))
        return value == u"true";
    if (text.startsWith(u"u:"))
        return value.toUInt();
    if (text.startsWith(u"s:"))
        return value;
    std::fprintf(stderr, "fake_portal: a value is b:..., u:... or s:..., not %s\n", qPrintable(text));
    std::exit(2);
}

class FakePortal : public QDBusVirtualObject {
public:
    QHash<QString, QVariant> settings; // by "namespace key"
    bool singleVariant = false;
    int unanswered = 0;

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QList<QVariant> arguments = message.arguments();
        if (message.interface() == settingsInterface && message.member() == u"Read" &&
            arguments.size() == 2) {
            message.setDelayedReply(true);
            if (unanswered > 0) {
                --unanswered;
                return true;
            }
            const QString id = arguments[0].toString() + u' ' + arguments[1].toString();
            if (!settings.contains(id)) {
                connection.send(
                    message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                             QStringLiteral("Requested setting not found")));
                return true;
            }
            QVariant value = QVariant::fromValue(QDBusVariant(settings[id]));
            if (!singleVariant)
                value = QVariant::fromValue(QDBusVariant(value));
            connection.send(message.createReply(value));
            return true;
        }
        if (message.interface() == u"org.zahlix.FakePortal" && message.member() == u"Change" &&
            arguments.size() == 3) {
            const QVariant value = qvariant_cast<QDBusVariant>(arguments[2]).variant();
            settings[arguments[0].toString() + u' ' + arguments[1].toString()] = value;
            tell(connection, arguments[0].toString(), arguments[1].toString(), value);
            connection.send(message.createReply());
            return true;
        }
        if (message.interface() == u"org.zahlix.FakePortal" && message.member() == u"Flood" &&
            arguments.size() == 4) {
            message.setDelayedReply(true);
            flood(arguments[0].toString(), arguments[1].toString(), arguments[2].toUInt(),
                  arguments[3].toUInt(), message, connection);
            return true;
        }
        return false;
    }

private:
    static void tell(const QDBusConnection &connection, const QString &nameSpace, const QString &key,
                     const QVariant &value)
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
        signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
        connection.send(signal);
    }

    // Sends the changes in a burst every 10 ms, so that the rate holds whatever the timer's grain.
    void flood(const QString &nameSpace, const QString &key, uint count, uint perSecond,
               const QDBusMessage &asked, const QDBusConnection &connection)
    {
        const QString id = nameSpace + u' ' + key;
        const uint perBurst = qMax(1U, perSecond / 100);
        auto *timer = new QTimer(this);
        auto left = std::make_shared<uint>(count);
        connect(timer, &QTimer::timeout, this, [=, this] {
            for (uint i = 0; i < perBurst && *left != 0; ++i) {
                settings[id] = !settings.value(id).toBool();
                tell(connection, nameSpace, key, settings[id]);
                --*left;
            }
            if (*left == 0) {
                timer->stop();
                timer->deleteLater();
                connection.send(asked.createReply());
            }
        });
        timer->start(10);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    FakePortal portal;
    while (!arguments.isEmpty() && arguments[0].startsWith(u"--")) {
        const QString option = arguments.takeFirst();
        if (option == u"--single-variant") {
            portal.singleVariant = true;
        } else if (option == u"--unanswered" && !arguments.isEmpty()) {
            const QString count = arguments.takeFirst();
            portal.unanswered = count == u"all" ? std::numeric_limits<int>::max() : count.toInt();
        } else {
            std::fprintf(stderr, "fake_portal: unknown option %s\n", qPrintable(option));
            return 2;
        }
    }
    if (arguments.size() % 3 != 0) {
        std::fprintf(stderr,
                     "usage: fake_portal [--single-variant] [--unanswered N|all] [NAMESPACE KEY VALUE]...\n");
        return 2;
    }
    for (qsizetype i = 0; i < arguments.size(); i += 3)
        portal.settings[arguments[i] + u' ' + arguments[i + 1]] = valueOf(arguments[i + 2]);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(portalPath, &portal) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake_portal: cannot serve the portal: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}
