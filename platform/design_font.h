#pragma once

// The fonts of the form data. A form names a font as it was designed ("System", "Arial", "Goudy
// Old Style ATT") with a height in pixels at 96 dpi: a negative height is the character height,
// a positive one the cell height. designFont() maps it to a font that Debian's fonts-liberation
// installs and whose text keeps the designed size, so that no control needs rescaling.

#include <QFont>
#include <QString>

QFont designFont(const QString &name, int height, bool bold);

// The font of a form or a control as its form data gives it, in three properties: fontName,
// fontHeight and fontBold. The font is set on the widget once its name and height are both
// known, and again whenever a part changes. A widget class derives from this beside its Qt base
// and declares the three properties itself, as moc needs:
//
//     class TForm : public QWidget, public DesignFontProperties<TForm> {
//         Q_OBJECT
//         Q_PROPERTY(QString fontName READ fontName WRITE setFontName)
//         ...
template <class Widget> class DesignFontProperties {
public:
    QString fontName() const { return name_; }

    void setFontName(const QString &name)
    {
        name_ = name;
        apply();
    }

    int fontHeight() const { return height_; }

    void setFontHeight(int height)
    {
        height_ = height;
        apply();
    }

    bool fontBold() const { return bold_; }

    void setFontBold(bool bold)
    {
        bold_ = bold;
        apply();
    }

private:
    void apply()
    {
        if (!name_.isEmpty() && height_ != 0)
            static_cast<Widget *>(this)->setFont(designFont(name_, height_, bold_));
    }

    QString name_;
    int height_ = 0;
    bool bold_ = false;
};
