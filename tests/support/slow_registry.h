#pragma once

// A test's hold on the registry of support/slow_registry.cpp, which serves Qt's AT-SPI bridge on
// the session bus of the test's run (support/with-slow-registry): how it answers each key, as a
// screen reader slow to answer, and which keys the bridge told it of.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantList>

class SlowRegistry {
public:
    // Whether the registry answers on the session bus.
    bool reachable() const { return call("Keys").type() == QDBusMessage::ReplyMessage; }

    // From now on each key is answered after delayMs milliseconds (never, below 0): as taken by the
    // screen reader for itself, or as passed on to the program.
    void answer(int delayMs, bool taken) { call("Answer", {delayMs, taken}); }

    // The keys the bridge told of since the last call, as "press 3" and "release 3".
    QStringList keys() const
    {
        const QDBusReply<QStringList> reply = call("Keys");
        return reply.isValid() ? reply.value() : QStringList{"(no answer: " + reply.error().message() + ")"};
    }

private:
    QDBusMessage call(const QString &method, const QVariantList &arguments = {}) const
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/"),
                                           QStringLiteral("org.zahlix.SlowRegistry"), method);
        message.setArguments(arguments);
        return QDBusConnection::sessionBus().call(message, QDBus::Block, 5000);
    }
};
