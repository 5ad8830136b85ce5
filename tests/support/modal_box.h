#pragma once

// Handling an application-modal message box from a test, as a user would: wait for it to
// appear, look at it, press its OK button. The box runs its own event loop, so the waiting is
// done by a timer that fires inside that loop.
//
// A box that no test awaits fails the running test at once, with its text, and is closed, so
// that the test goes on to its end instead of waiting in the box's loop until its timeout. A
// test program turns that on with failOnUnexpectedBoxes(); a test awaits a box with
// pressOkOnNextBox() or onNextBox(), or with awaitBox() where it handles the box itself.

#include <memory>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

// What a screen reader finds in a box: its accessible tree, read before OK is pressed.
struct SeenAlert {
    QAccessible::Role role = QAccessible::NoRole;
    QAccessible::State state;
    QString name;
    QStringList childNames;
    QString focusName;      // of the child with the focus
    bool focusOnOk = false; // that child is the OK button, and has the focus
};

struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttonCount = 0;
    bool hasOk = false;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget *parent = nullptr;
    QRect frame;          // where the box stood, frame included
    QPixmap iconPixmap;   // the stop icon as the box shows it
    qint64 okIconKey = 0; // which icon its OK button draws (QIcon::cacheKey()), if it draws one
    qreal devicePixelRatio = 0;
    QWidget *mouseGrabber = nullptr;
    QString copied;  // what Ctrl+C in the box put on the clipboard
    SeenAlert alert; // what a screen reader finds in it
};

namespace modal_box {

inline int awaited = 0;           // boxes that tests await
inline QPointer<QObject> waiters; // the parent of pressOkOnNextBox()'s timers

class UnexpectedBoxes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = event->type() == QEvent::Show ? qobject_cast<QMessageBox *>(watched) : nullptr;
        if (!box)
            return false;
        if (awaited > 0) {
            --awaited;
            return false;
        }
        const QString seen =
            "an error box that no test awaits: \"" + box->windowTitle() + "\", \"" + box->text() + '"';
        QTest::qFail(qPrintable(seen), __FILE__, __LINE__);
        // Closed from its own loop, as soon as it runs.
        QMetaObject::invokeMethod(
            box,
            [box] {
                if (!box->isVisible())
                    return;
                if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->reject();
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace modal_box

inline void failOnUnexpectedBoxes()
{
    qApp->installEventFilter(new modal_box::UnexpectedBoxes(qApp));
}

// The next box to appear is expected.
inline void awaitBox()
{
    ++modal_box::awaited;
}

// Called from a test's cleanup(): a box awaited by a failed test is no longer expected.
inline void forgetAwaitedBoxes()
{
    modal_box::awaited = 0;
    delete modal_box::waiters;
}

// Arms a timer that calls handle with the next modal message box, once the box is the active
// window, from inside the box's own loop; handle is to close the box. Gives up after five
// seconds, and then handle is never called.
template <class Handle> void onNextBox(Handle handle)
{
    awaitBox();
    if (!modal_box::waiters)
        modal_box::waiters = new QObject(qApp);
    auto *timer = new QTimer(modal_box::waiters);
    auto elapsed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [handle, timer, elapsed] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow()) {
            if ((*elapsed += timer->interval()) > 5000)
                timer->deleteLater();
            return;
        }
        timer->deleteLater();
        handle(box);
    });
    timer->start(10);
}

// Reads what a screen reader finds in box.
inline SeenAlert seenAlert(QMessageBox *box)
{
    SeenAlert seen;
    QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(box);
    if (!alert)
        return seen;
    seen.role = alert->role();
    seen.state = alert->state();
    seen.name = alert->text(QAccessible::Name);
    for (int i = 0; i < alert->childCount(); ++i)
        seen.childNames << alert->child(i)->text(QAccessible::Name);
    if (QAccessibleInterface *focus = alert->focusChild()) {
        seen.focusName = focus->text(QAccessible::Name);
        seen.focusOnOk = focus->object() == box->button(QMessageBox::Ok) && focus->state().focused;
    }
    return seen;
}

// Records the next modal message box, as it shows and as a screen reader finds it, copies it with
// Ctrl+C and presses its OK button; returns what it saw once the box is gone.
inline std::shared_ptr<SeenBox> pressOkOnNextBox()
{
    auto seen = std::make_shared<SeenBox>();
    onNextBox([seen](QMessageBox *box) {
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->textFormat = box->textFormat();
        seen->icon = box->icon();
        seen->buttonCount = box->buttons().size();
        seen->modality = box->windowModality();
        seen->parent = box->parentWidget();
        seen->frame = box->frameGeometry();
        seen->iconPixmap = box->iconPixmap();
        if (const QAbstractButton *ok = box->button(QMessageBox::Ok); ok && !ok->icon().isNull())
            seen->okIconKey = ok->icon().cacheKey();
        seen->devicePixelRatio = box->devicePixelRatio();
        seen->mouseGrabber = QWidget::mouseGrabber();
        QGuiApplication::clipboard()->clear();
        // Shortcuts work in the active window. (isActiveWindow() and qWaitForWindowActive() do
        // not wait for it: a dialog counts as active while the window it belongs to is.)
        if (!QTest::qWaitFor([box] { return QApplication::activeWindow() == box; })) {
            const QWidget *active = QApplication::activeWindow();
            const QString why = "the error box \"" + box->text() + "\" never became the active window; " +
                                (active ? "\"" + active->windowTitle() + "\" stayed it" : "none was");
            QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        }
        seen->alert = seenAlert(box);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        seen->copied = QGuiApplication::clipboard()->text();
        if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
            seen->hasOk = true;
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->reject();
        }
    });
    return seen;
}
