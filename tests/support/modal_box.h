#pragma once

// Handling an application-modal message box from a test, as a user would: wait for it to
// appear, look at it, press its OK button. The box runs its own event loop, so the waiting is
// done by a timer that fires inside that loop.

#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttonCount = 0;
    bool hasOk = false;
    Qt::WindowModality modality = Qt::NonModal;
    bool hasParent = true;
    QWidget *mouseGrabber = nullptr;
    QString copied; // what Ctrl+C in the box put on the clipboard
};

// Arms a timer that records the next modal message box, copies it with Ctrl+C and presses its
// OK button; returns what it saw once the box is gone. Gives up after five seconds.
inline std::shared_ptr<SeenBox> pressOkOnNextBox()
{
    auto seen = std::make_shared<SeenBox>();
    auto *timer = new QTimer(qApp);
    auto elapsed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [seen, timer, elapsed] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if ((*elapsed += timer->interval()) > 5000)
                timer->deleteLater();
            return;
        }
        timer->deleteLater();
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->textFormat = box->textFormat();
        seen->icon = box->icon();
        seen->buttonCount = box->buttons().size();
        seen->modality = box->windowModality();
        seen->hasParent = box->parentWidget() != nullptr;
        seen->mouseGrabber = QWidget::mouseGrabber();
        QGuiApplication::clipboard()->clear();
        static_cast<void>(QTest::qWaitForWindowActive(box)); // shortcuts work in the active window
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        seen->copied = QGuiApplication::clipboard()->text();
        if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
            seen->hasOk = true;
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->reject();
        }
    });
    timer->start(10);
    return seen;
}
