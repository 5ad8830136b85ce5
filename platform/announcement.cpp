#include "announcement.h"

#include "form.h"

#include <algorithm>
#include <QAccessible>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <utility>
#include <vector>

Announcement::Announcement(TForm *form, QString text)
    : QObject(form), text(std::move(text)), line(new AnnouncementLine(this))
{
}

AnnouncementLine::AnnouncementLine(Announcement *announcement) : QObject(announcement) {}

Announcement *Announcement::of(const QObject *form)
{
    return form->findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
}

namespace {

// Whether an assistive technology listens, as Qt last told its activation observers. Qt's AT-SPI
// bridge tells them when a screen reader switches accessibility on or off.
bool activated = false;

class ActivationWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override { activated = active; }
};

bool listening()
{
    return activated || QAccessible::isActive();
}

void sendEvent(QObject *object, QAccessible::Event type)
{
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

// An announcement not yet told: a form's, by source; an empty text withdraws source's.
struct Waiting {
    QPointer<TForm> form;
    QPointer<QObject> source;
    QString text;
};

std::vector<Waiting> waiting;
int holds = 0;

// Qt 6.4 has no announcement event, and Orca 43 presents nothing that changes away from its focus
// but a few roles that become showing: a notification among them, spoken whole (its role, then
// the lines inside it) and its lines brailled. The line's text is set, and the line shown, before
// the notification shows, so a reader that keeps names and states has the new ones.
void present(TForm *form, const QStringList &texts, bool withdrawn)
{
    Announcement *announcement = Announcement::of(form);
    if (texts.isEmpty()) {
        if (withdrawn && announcement && announcement->showing) {
            announcement->showing = false;
            sendEvent(announcement->line, QAccessible::ObjectHide);
            sendEvent(announcement, QAccessible::ObjectHide);
        }
        return;
    }
    const QString text = texts.join(QStringLiteral(", "));
    if (!announcement) {
        announcement = new Announcement(form, text);
        sendEvent(announcement, QAccessible::ObjectCreated);
        sendEvent(announcement->line, QAccessible::ObjectCreated);
    } else if (announcement->text != text) {
        announcement->text = text;
        sendEvent(announcement->line, QAccessible::NameChanged);
    }
    announcement->showing = true;
    sendEvent(announcement->line, QAccessible::ObjectShow);
    sendEvent(announcement, QAccessible::ObjectShow);
}

void presentWaiting()
{
    const std::vector<Waiting> told = std::exchange(waiting, {});
    std::vector<TForm *> forms;
    for (const Waiting &each : told) {
        if (each.form && std::find(forms.begin(), forms.end(), each.form.data()) == forms.end())
            forms.push_back(each.form);
    }
    for (TForm *form : forms) {
        QStringList texts;
        bool withdrawn = false;
        for (const Waiting &each : told) {
            if (each.form != form)
                continue;
            if (each.text.isEmpty())
                withdrawn = true;
            else
                texts << each.text;
        }
        present(form, texts, withdrawn);
    }
}

// The text of a field's label, or else its name.
QString labelOf(QWidget *field)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
    if (!accessible)
        return {};
    const auto labels = accessible->relations(QAccessible::Label);
    if (!labels.isEmpty())
        return labels.first().first->text(QAccessible::Name).trimmed();
    return accessible->text(QAccessible::Name);
}

} // namespace

void followAssistiveTechnologies()
{
    // Installed once, for the rest of the run; Qt keeps no observer's ownership.
    static ActivationWatch watch;
    static const bool installed = (QAccessible::installActivationObserver(&watch), true);
    Q_UNUSED(installed);
}

void announce(QWidget *source, const QString &text)
{
    if (!source || !listening())
        return;
    auto *form = qobject_cast<TForm *>(source->window());
    if (!form)
        return;
    std::erase_if(waiting, [source](const Waiting &each) { return each.source == source; });
    waiting.push_back({form, source, text});
    if (holds == 0)
        presentWaiting();
}

void announceValue(QWidget *field, const QString &text)
{
    if (!field || !listening())
        return;
    const QString label = labelOf(field);
    announce(field, label.isEmpty() ? text : label + u' ' + text);
}

void holdAnnouncements() noexcept
{
    ++holds;
}

void releaseAnnouncements() noexcept
{
    if (--holds > 0 || waiting.empty())
        return;
    try {
        presentWaiting();
    } catch (...) {
        // Left untold for want of memory: the program carries on without it.
        waiting.clear();
    }
}
