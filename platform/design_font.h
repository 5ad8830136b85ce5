#pragma once

// The fonts of the form data. A form names a font as it was designed ("System", "Arial", "Goudy
// Old Style ATT") with a height in pixels at 96 dpi: a negative height is the character height,
// a positive one the cell height. designFont() maps it to a font that Debian's fonts-liberation
// installs and whose text keeps the designed size, so that no control needs rescaling.

#include <QFont>
#include <QString>
#include <QWidget>

QFont designFont(const QString &name, int height, bool bold);

// A form's or control's font as its form data gives it; applied whenever a part changes.
struct DesignFont {
    QString name;
    int height = 0;
    bool bold = false;

    // Sets the font on widget once its name and height are both known.
    void applyTo(QWidget *widget) const
    {
        if (!name.isEmpty() && height != 0)
            widget->setFont(designFont(name, height, bold));
    }
};
