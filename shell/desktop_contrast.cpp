#include "desktop_contrast.h"

#include "framed_style.h"
#include "high_contrast.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <utility>
#include <vector>

namespace shell {

namespace {

// How often, at most, changes of the setting are applied while the program runs.
constexpr qint64 applyIntervalMs = 100;

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

struct Key {
    QString nameSpace;
    QString key;

    bool operator==(const Key &) const = default;
};

const Key highContrastKey{QStringLiteral("org.gnome.desktop.a11y.interface"),
                          QStringLiteral("high-contrast")};
const Key gtkThemeKey{QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("gtk-theme")};
const Key appearanceColorSchemeKey{QStringLiteral("org.freedesktop.appearance"),
                                   QStringLiteral("color-scheme")};
const Key gnomeColorSchemeKey{QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme")};

// The value inside however many variants it came in.
QVariant unwrapped(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

class DesktopContrast : public QObject {
    Q_OBJECT

public:
    explicit DesktopContrast(const QDBusConnection &bus) : QObject(qApp), bus_(bus)
    {
        settings_.gtkThemeVariable = qEnvironmentVariable("GTK_THEME");
    }

    // Subscribes to the portal's changes first, so that none made while it is read is missed;
    // then reads it, waiting at most desktopReadTimeoutMs in all, and applies what it says.
    void start()
    {
        if (bus_.isConnected()) {
            bus_.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                         SLOT(settingChanged(QDBusMessage)));
            std::vector<std::pair<Key, QDBusPendingCall>> calls;
            for (const Key &key :
                 {highContrastKey, gtkThemeKey, appearanceColorSchemeKey, gnomeColorSchemeKey})
                calls.emplace_back(key, bus_.asyncCall(readMessage(key), desktopReadTimeoutMs));
            for (auto &[key, call] : calls) {
                call.waitForFinished();
                const QDBusError::ErrorType error = call.error().type();
                if (error == QDBusError::NoReply || error == QDBusError::Timeout)
                    readLater(key);
                else
                    takeAnswer(key, call.reply());
            }
        }
        apply();
    }

    // SettingChanged(namespace, key, value). Qt's D-Bus connects a bus's signal only to a public
    // slot, and Qt 6.4 refuses one that takes a QDBusVariant: this one takes the whole message.
public slots:

    void settingChanged(const QDBusMessage &signal)
    {
        const QList<QVariant> arguments = signal.arguments();
        if (arguments.size() != 3)
            return;
        const Key changed{arguments[0].toString(), arguments[1].toString()};
        if (!heard_.contains(changed))
            heard_.append(changed);
        take(changed, arguments[2]);
        applySoon();
    }

private:
    static QDBusMessage readMessage(const Key &key)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                              QStringLiteral("Read"));
        message << key.nameSpace << key.key;
        return message;
    }

    // Asks once more, with D-Bus's own timeout, and applies the answer when it comes, unless the
    // portal has told of a change of that key meanwhile.
    void readLater(const Key &key)
    {
        auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(readMessage(key)), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, key](QDBusPendingCallWatcher *call) {
                    call->deleteLater();
                    if (!heard_.contains(key)) {
                        takeAnswer(key, call->reply());
                        applySoon();
                    }
                });
    }

    // An error (a key the portal does not have, no portal at all) leaves the setting as it was.
    void takeAnswer(const Key &key, const QDBusMessage &reply)
    {
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            take(key, reply.arguments().constFirst());
    }

    void take(const Key &key, const QVariant &wrapped)
    {
        const QVariant value = unwrapped(wrapped);
        if (key == highContrastKey)
            settings_.highContrast = value.toBool();
        else if (key == gtkThemeKey)
            settings_.gtkTheme = value.toString();
        else if (key == appearanceColorSchemeKey)
            settings_.appearanceColorScheme = value.toUInt();
        else if (key == gnomeColorSchemeKey)
            settings_.gnomeColorScheme = value.toString();
    }

    // Applies the settings at the next turn of the event loop, and at most once every
    // applyIntervalMs: a desktop that sends thousands of changes a second (one caught in a loop)
    // restyles the program a few times a second, each time with the latest settings, and the
    // user's input is served meanwhile. A single change still applies at once.
    void applySoon()
    {
        if (applyQueued_)
            return;
        applyQueued_ = true;
        const qint64 wait =
            appliedAt_.isValid() ? qMax<qint64>(0, applyIntervalMs - appliedAt_.elapsed()) : 0;
        QTimer::singleShot(wait, this, [this] {
            applyQueued_ = false;
            appliedAt_.start();
            apply();
        });
    }

    // Sets the palette only when the contrast changes: a program under the desktop's own palette
    // never has it set. Under high contrast the desktop's style draws the controls' outlines in
    // the text colour (framed_style.h), where its own would vanish; the style goes first, as Qt
    // gives a new style's palette to an application that has none of its own.
    void apply()
    {
        const Contrast contrast = contrastFor(settings_);
        if (contrast == applied_)
            return;
        if (applied_ == Contrast::Normal) {
            desktopStyle_ = QApplication::style()->name();
            QApplication::setStyle(new FramedStyle(desktopStyle_));
        } else if (contrast == Contrast::Normal) {
            QApplication::setStyle(desktopStyle_);
        }
        applied_ = contrast;
        QApplication::setPalette(contrast == Contrast::Normal ? QPalette() : highContrastPalette(contrast));
    }

    QDBusConnection bus_;
    DesktopSettings settings_;
    Contrast applied_ = Contrast::Normal;
    QString desktopStyle_; // the name of the style that the desktop gave, under high contrast
    QList<Key> heard_;     // the keys of which the portal has told a change
    bool applyQueued_ = false;
    QElapsedTimer appliedAt_; // since the last change was applied
};

} // namespace

void followDesktopContrast()
{
    auto *contrast = new DesktopContrast(QDBusConnection::sessionBus()); // owned by the application
    contrast->start();
}

} // namespace shell

#include "desktop_contrast.moc"
