#pragma once

// The base of every window of a program. A form's controls are its children, placed in design
// pixels (Qt's device-independent pixels, so a screen of another resolution scales the window
// and its controls together). The form data sets the form's place and outer size as designed
// for Windows, its window font, and its tab order.
//
// A form that would not fit the screen's available area at its designed place, as a window
// scaled for a screen of high resolution may not, is moved (never resized) just so far that it
// does, frame included, when it is first shown.
//
// On its first activation a form gives the focus to its first control in tab order that can
// take it, as if the user had tabbed there; later activations return the focus to the control
// that had it. Closing the application's main form ends the program without a question.
//
// While one of its controls has the focus, the form draws a ring around it: 2 pixels wide, just
// outside the control, on the window's background, in the palette's highlight colour moved where
// that stands out too little from the background (readable_colours.h). Qt's styles show the
// focus by a change of a control's 1-pixel frame, or by a dotted rectangle on a button, which
// many users cannot see, and some styles by no change at all of a read-only field. The controls
// keep their designed places and sizes: the designs leave more than the ring's width between them.

#include "design_font.h"

#include <QMargins>
#include <QRect>
#include <QRegion>
#include <QWidget>

// rect moved, never resized, just so far that it lies within area; one larger than area keeps
// its top left corner in it.
QRect movedInto(const QRect &rect, const QRect &area);

class TForm : public QWidget, public DesignFontProperties<TForm> {
    Q_OBJECT
    Q_PROPERTY(QRect outerGeometry READ outerGeometry WRITE setOuterGeometry)
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName)
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)
    Q_PROPERTY(bool fontBold READ fontBold WRITE setFontBold)

public:
    // The frame of the Windows window that the outer sizes of the form data include: a sizeable
    // border of 4 pixels and a caption of 19. The window system draws its own frame around the
    // rest, the client area, which keeps the designed margins around the controls.
    static constexpr QMargins designFrame{4, 23, 4, 4};

    explicit TForm(QWidget *parent = nullptr);

    // Left, Top, Width and Height of the form data: the frame's place and the outer size.
    QRect outerGeometry() const;
    void setOuterGeometry(const QRect &outer);

    // The first control in tab order that can take the focus, if any.
    QWidget *firstControl() const;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void moveOntoScreen();
    QRegion focusRing(const QWidget *control) const;

    bool placed_ = false;
    bool activated_ = false;
};
