#pragma once

// Single-line text fields. TCustomEdit is what the result field and the operand fields share:
// writing a text equal to the current one does nothing at all (Qt's setText() would still reset
// the cursor, the selection and the undo history), and every real change of the text, by the
// user or the program, calls OnChange.
//
// A field the user cannot edit (read-only or disabled) shows what the program tells: every text
// the program assigns to it, the same one again too, is announced to assistive technologies
// (announcement.h), so that a screen reader speaks a result where the focus is not. Emptying the
// field withdraws the announcement, and so does a change of the field while it has the focus,
// which a screen reader reads itself. A text that the program assigns to a shown editable field without
// the focus is announced with the field's label ("1. Operand : 0"), the same one again too.
//
// A single-line field takes a pasted text only up to its first line break (CR, LF or CR LF) or
// its first NUL, however it is pasted: Ctrl+V, Shift+Insert, the context menu's Paste, or the
// middle mouse button, which pastes the X primary selection. Nothing else of the pasted text is
// filtered. A paste that brings no text leaves the field as it was: the clipboard holds an image,
// or nothing, or its owner does not answer, or it offers a text and then sends none, or an empty
// one.
//
// The context menu is Qt's own, but asks the clipboard nothing as it opens (which on X11 waits for
// the clipboard's owner): an editable field's offers Paste whatever the clipboard holds, and its
// Paste pastes as Ctrl+V does. It opens from the keyboard by Shift+F10 as well as by the Menu key,
// and then starts on its first item that can be chosen; opened by the mouse, it starts on none.
//
// A field's colours are its palette's, but for the selected text and the greyed text of a
// disabled field where those are too faint: they are moved just as far as it takes for them to
// read at 4.5:1 (readable_colours.h), anew whenever the palette of the desktop or of the window
// changes.

#include "application.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPointer>

class QMenu;

class TCustomEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TCustomEdit(QWidget *parent = nullptr);

    // Replaces the text, unless it is the same; announces it in a field the user cannot edit.
    void assignText(const QString &text);

    // Where the character at position is drawn, in the field's coordinates.
    QRect characterRect(int position) const;

    TNotifyEvent OnChange;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pasteFirstLine(QClipboard::Mode mode);
    QMenu *createContextMenu();
    void watchWindow();
    void fitColours();

    QString reportedText_;
    QPointer<QMenu> menu_;     // the context menu last opened, kept until the next opens
    QPointer<QWidget> window_; // whose news of a new palette come here too
    bool fitting_ = false;
};

// A plain text field. Read-only, it can still take the focus and its text be selected and
// copied; disabled, it shows its text greyed, takes no focus and is skipped by Tab.
class TEdit : public TCustomEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);
};
