#include "error_box.h"

#include "application.h"
#include "exceptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QWidget>

namespace shell {

namespace {

std::string_view messageOf(const std::exception &error)
{
    if (const auto *exception = dynamic_cast<const runtime::Exception *>(&error))
        return exception->message();
    return error.what();
}

// The stop sign drawn to fill a square: a red disc with a white cross, as stop icons look. Its
// colours are the symbol's own, the same on every desktop palette.
void drawStopSign(QPainter &painter, qreal side)
{
    static constexpr QColor disc{204, 0, 0};
    static constexpr QColor rim{164, 0, 0};
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal rimWidth = side / 24;
    painter.setPen(QPen(rim, rimWidth));
    painter.setBrush(disc);
    const qreal inset = side / 16 + rimWidth / 2;
    painter.drawEllipse(QRectF(inset, inset, side - 2 * inset, side - 2 * inset));
    painter.setPen(QPen(Qt::white, side / 9, Qt::SolidLine, Qt::RoundCap));
    const qreal from = side * 0.34;
    const qreal to = side - from;
    painter.drawLine(QPointF(from, from), QPointF(to, to));
    painter.drawLine(QPointF(to, from), QPointF(from, to));
}

// The icon of the boxes' OK buttons, one for all of them. Where the icon theme has none, the style
// makes a new icon each time it is asked, with images of its own, and the pixmaps drawn from each
// stay in QPixmapCache, keyed by those images: about 2 KB for every box, until the pixmaps alone
// reach the cache's limit of 10 MB. One icon, kept by the style that made it, is drawn from the
// same cached pixmaps every time.
class OkButtonIcon : public QObject {
public:
    static QIcon of(QWidget *box)
    {
        static QPointer<OkButtonIcon> kept;
        QStyle *style = box->style();
        if (!kept || kept->parent() != style) {
            kept = new OkButtonIcon(style);
            kept->icon_ = style->standardIcon(QStyle::SP_DialogOkButton, nullptr, box);
        }
        return kept->icon_;
    }

private:
    using QObject::QObject;

    QIcon icon_;
};

// Qt's message box, as a dialog of the window it reports on: the window manager keeps it over
// that window, and it opens centred on it. It is application-modal all the same, so that no
// window of the program takes input while it is open.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString &title, const QString &text, QWidget *window)
        : QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, window)
    {
        setWindowModality(Qt::ApplicationModal);
        setTextFormat(Qt::PlainText);
        showSharpStopIcon();
        // Replaced before it is ever drawn, the button's own icon leaves nothing behind.
        if (QAbstractButton *ok = button(QMessageBox::Ok); ok && !ok->icon().isNull())
            ok->setIcon(OkButtonIcon::of(this));
    }

protected:
    // Qt places a dialog for a frame it guesses at, which on X11 puts it a caption's height
    // above the middle. The box takes the window's frame for its own and centres on it.
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // gives the box its size
        const QWidget *window = parentWidget();
        if (event->spontaneous() || !window || !window->screen())
            return;
        const QRect inner = window->geometry();
        const QRect outer = window->frameGeometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
        QRect box = geometry().marginsAdded(frame);
        box.moveCenter(outer.center());
        setGeometry(movedInto(box, window->screen()->availableGeometry()).marginsRemoved(frame));
    }

private:
    // The stop icon at the size the style gives it and at the box's device pixel ratio, so that
    // it is sharp at every scale: the icon theme's where the theme has one, else drawn here.
    // Qt's own is a single 32-pixel bitmap, blocky when a screen's scale enlarges it.
    void showSharpStopIcon()
    {
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
        if (!label)
            return; // a Qt without that label shows its own icon
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        const qreal ratio = devicePixelRatio();
        const QIcon themed = QIcon::fromTheme(QStringLiteral("dialog-error"));
        if (!themed.isNull()) {
            label->setPixmap(themed.pixmap(QSize(side, side), ratio));
            return;
        }
        QPixmap pixmap(QSize(side, side) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawStopSign(painter, side);
        painter.end();
        label->setPixmap(pixmap);
    }
};

} // namespace

std::string errorBoxText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

void showErrorBox(const std::exception &error)
{
    // An arrow button held down, say, lets go of the mouse before the box takes over.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    // Activation is asynchronous: right after an earlier box, the window may not have had its
    // activation back yet. Then it is the main form, the one window that takes input.
    QPointer<QWidget> window = QApplication::activeWindow();
    if (!window)
        window = Application->mainForm();
    const QPointer<QWidget> focus = window ? window->focusWidget() : nullptr;

    // A dialog of that window. Watched, as a window deleted while the box is open takes the box
    // with it.
    const QPointer<QMessageBox> box =
        new ErrorBox(Application->title(), QString::fromUtf8(errorBoxText(messageOf(error))), window);
    // As in the message boxes the calculators were designed with, Ctrl+C copies the title and
    // the message, so that a user can pass them on.
    new QShortcut(QKeySequence::Copy, box, [box = box.data()] {
        QGuiApplication::clipboard()->setText(box->windowTitle() + u'\n' + box->text() + u'\n');
    });
    box->exec();
    // The key that closed the box (Return, Escape, Space on OK), its release at least, may be
    // held back for a screen reader still: the box goes once it is handed on (held_keys.h).
    awaitKeysHeldBack("The error box");
    delete box;

    if (window) {
        window->activateWindow();
        if (focus)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace shell
