// The high contrast that the programs take from the desktop: what contrast each thing the desktop
// may say gives, and the palettes, by the contrast of their colours as WCAG 2 measures it and by
// what Qt's styles draw with them.

#include "high_contrast.h"
#include "support/shown_colours.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <utility>

using shell::Contrast;

Q_DECLARE_METATYPE(shell::Contrast)

namespace {

double contrast(const QColor &a, const QColor &b)
{
    return shown::contrast(a.rgb(), b.rgb());
}

// "window #ffffff against text #000000 is 21.0:1", for a failure's message.
QByteArray described(QPalette::ColorGroup group, QPalette::ColorRole role, QPalette::ColorRole against,
                     const QPalette &palette)
{
    const QColor a = palette.color(group, role);
    const QColor b = palette.color(group, against);
    return QStringLiteral("group %1: role %2 %3 against role %4 %5 is %6:1")
        .arg(int(group))
        .arg(int(role))
        .arg(a.name(), QString::number(int(against)), b.name())
        .arg(contrast(a, b), 0, 'f', 2)
        .toUtf8();
}

void addPolarities()
{
    QTest::addColumn<Contrast>("polarity");
    QTest::newRow("black on white") << Contrast::High;
    QTest::newRow("white on black") << Contrast::HighInverse;
}

// A window of a button and a field, as the programs' windows fill their background (with the
// colour of buttons, platform/form.cpp), shown in the given style.
struct Controls {
    explicit Controls(QStyle *style)
    {
        for (QWidget *widget :
             {static_cast<QWidget *>(&window), static_cast<QWidget *>(button), static_cast<QWidget *>(field)})
            widget->setStyle(style);
        window.setBackgroundRole(QPalette::Button);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(field);
        window.show();
    }

    QImage picture(QWidget *widget) const
    {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QWidget window;
    QPushButton *button = new QPushButton(QStringLiteral("Beenden"));
    QLineEdit *field = new QLineEdit(QStringLiteral("12345"));
};

// The share of the pixels on one edge of a picture (its outermost row or column, without the
// corners) that stand off the colour around at 3:1 or more, as WCAG asks of a control's edges.
double visibleShare(const QImage &image, Qt::Edge edge, const QColor &around)
{
    const bool row = edge == Qt::TopEdge || edge == Qt::BottomEdge;
    const int length = row ? image.width() : image.height();
    const int at =
        edge == Qt::TopEdge || edge == Qt::LeftEdge ? 0 : (row ? image.height() : image.width()) - 1;
    int visible = 0;
    for (int i = 2; i < length - 2; ++i) {
        const QRgb pixel = row ? image.pixel(i, at) : image.pixel(at, i);
        if (shown::contrast(pixel, around.rgb()) >= 3)
            ++visible;
    }
    return double(visible) / (length - 4);
}

} // namespace

class HighContrastTest : public QObject {
    Q_OBJECT

private slots:

    void contrastFollowsWhatTheDesktopSays_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("highContrast");
        QTest::addColumn<uint>("appearance");
        QTest::addColumn<QString>("gnomeScheme");
        QTest::addColumn<Contrast>("expected");
        const QString none;
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        // By the theme alone.
        row("nothing said") << none << none << false << 0u << none << Contrast::Normal;
        row("Adwaita") << none << "Adwaita" << false << 0u << none << Contrast::Normal;
        row("dark desktop without the switch")
            << none << "Adwaita" << false << 1u << "prefer-dark" << Contrast::Normal;
        row("HighContrast") << none << "HighContrast" << false << 0u << none << Contrast::High;
        row("HighContrastInverse") << none << "HighContrastInverse" << false << 0u << none
                                   << Contrast::HighInverse;
        row("HighContrast on a dark desktop")
            << none << "HighContrast" << false << 1u << "prefer-dark" << Contrast::High;
        row("HighContrastInverse on a light desktop")
            << none << "HighContrastInverse" << true << 2u << "prefer-light" << Contrast::HighInverse;
        row("theme names matched exactly")
            << none << "highcontrast" << false << 0u << none << Contrast::Normal;
        // GTK_THEME, with a variant.
        row("GTK_THEME HighContrast:dark")
            << "HighContrast:dark" << none << false << 0u << none << Contrast::HighInverse;
        row("GTK_THEME HighContrast, another variant")
            << "HighContrast:light" << none << false << 0u << none << Contrast::High;
        row("GTK_THEME HighContrastInverse:dark")
            << "HighContrastInverse:dark" << none << false << 0u << none << Contrast::HighInverse;
        row("GTK_THEME over the desktop's HighContrast")
            << "Adwaita"
            << "HighContrast" << false << 0u << none << Contrast::Normal;
        row("GTK_THEME HighContrastInverse over the desktop's Adwaita")
            << "HighContrastInverse"
            << "Adwaita" << false << 0u << none << Contrast::HighInverse;
        // The switch, and the colour scheme.
        row("switch on") << none << "Adwaita" << true << 0u << none << Contrast::High;
        row("switch on, portal prefers dark")
            << none << "Adwaita" << true << 1u << none << Contrast::HighInverse;
        row("switch on, portal prefers light") << none << "Adwaita" << true << 2u << none << Contrast::High;
        row("switch on, GNOME prefers dark")
            << none << "Adwaita" << true << 0u << "prefer-dark" << Contrast::HighInverse;
        row("switch on, GNOME's default") << none << "Adwaita" << true << 0u << "default" << Contrast::High;
        row("switch on, portal's light over GNOME's dark")
            << none << "Adwaita" << true << 2u << "prefer-dark" << Contrast::High;
        row("switch on, the theme's dark variant")
            << "Adwaita:dark" << none << true << 0u << none << Contrast::HighInverse;
        row("switch on, GTK_THEME naming another theme")
            << "Adwaita"
            << "HighContrast" << true << 0u << none << Contrast::High;
    }

    void contrastFollowsWhatTheDesktopSays()
    {
        QFETCH(QString, variable);
        QFETCH(QString, theme);
        QFETCH(bool, highContrast);
        QFETCH(uint, appearance);
        QFETCH(QString, gnomeScheme);
        QFETCH(Contrast, expected);
        const shell::DesktopSettings settings{variable, theme, highContrast, appearance, gnomeScheme};
        QCOMPARE(int(shell::contrastFor(settings)), int(expected));
    }

    void paletteSetsEveryRoleOfEveryGroup_data() { addPolarities(); }

    void paletteSetsEveryRoleOfEveryGroup()
    {
        QFETCH(Contrast, polarity);
        const QPalette palette = shell::highContrastPalette(polarity);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                if (role != QPalette::NoRole)
                    QVERIFY2(palette.isBrushSet(group, QPalette::ColorRole(role)),
                             qPrintable(QStringLiteral("group %1, role %2").arg(int(group)).arg(role)));
            }
        }
    }

    void paletteIsOfItsPolarity_data() { addPolarities(); }

    void paletteIsOfItsPolarity()
    {
        QFETCH(Contrast, polarity);
        const QPalette palette = shell::highContrastPalette(polarity);
        const QColor background = polarity == Contrast::High ? QColor(Qt::white) : QColor(Qt::black);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
                QCOMPARE(palette.color(group, role), background);
        }
    }

    // Enabled texts, and the selection, at the most contrast there is.
    void textsReadAtFullContrast_data() { addPolarities(); }

    void textsReadAtFullContrast()
    {
        QFETCH(Contrast, polarity);
        const QPalette palette = shell::highContrastPalette(polarity);
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
            {QPalette::WindowText, QPalette::Window},
            {QPalette::ButtonText, QPalette::Button},
            {QPalette::Text, QPalette::Base},
            {QPalette::Text, QPalette::AlternateBase},
            {QPalette::ToolTipText, QPalette::ToolTipBase},
            {QPalette::HighlightedText, QPalette::Highlight},
            {QPalette::Highlight, QPalette::Base},
            {QPalette::BrightText, QPalette::Dark},
        };
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const auto &[role, against] : pairs)
                QVERIFY2(contrast(palette.color(group, role), palette.color(group, against)) > 20.99,
                         described(group, role, against, palette));
        }
    }

    // Greyed texts and placeholders readable (4.5:1), and yet apart from the enabled text (2:1,
    // what tells a greyed control from an enabled one at a glance); links readable too. The greyed
    // texts of the controls as the palette promises them: 7:1 against the background and 3:1
    // against the enabled text, to one decimal.
    void greyedTextsRead_data() { addPolarities(); }

    void greyedTextsRead()
    {
        QFETCH(Contrast, polarity);
        const QPalette palette = shell::highContrastPalette(polarity);
        const QPalette::ColorGroup disabled = QPalette::Disabled;
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
            {QPalette::WindowText, QPalette::Window},
            {QPalette::ButtonText, QPalette::Button},
            {QPalette::Text, QPalette::Base},
            {QPalette::HighlightedText, QPalette::Highlight},
            {QPalette::PlaceholderText, QPalette::Base},
            {QPalette::Link, QPalette::Base},
        };
        for (const auto &[role, against] : pairs)
            QVERIFY2(contrast(palette.color(disabled, role), palette.color(disabled, against)) >= 4.5,
                     described(disabled, role, against, palette));
        const auto toOneDecimal = [](double ratio) { return std::round(ratio * 10) / 10; };
        for (const auto &[role, against] : {pairs[0], pairs[1], pairs[2]})
            QVERIFY2(
                toOneDecimal(contrast(palette.color(disabled, role), palette.color(disabled, against))) >= 7,
                described(disabled, role, against, palette));
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            const QColor greyed = palette.color(disabled, role);
            const QColor enabled = palette.color(QPalette::Active, role);
            QVERIFY2(toOneDecimal(contrast(greyed, enabled)) >= 3,
                     qPrintable(QStringLiteral("role %1: greyed %2 against enabled %3 is %4:1")
                                    .arg(int(role))
                                    .arg(greyed.name(), enabled.name())
                                    .arg(contrast(greyed, enabled), 0, 'f', 2)));
        }
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const QPalette::ColorRole role :
                 {QPalette::PlaceholderText, QPalette::Link, QPalette::LinkVisited})
                QVERIFY2(contrast(palette.color(group, role), palette.color(group, QPalette::Base)) >= 4.5,
                         described(group, role, QPalette::Base, palette));
        }
    }

    // The Windows style draws bevels from the palette's shades. The controls are of the window's
    // own colour, so only their edges show where they are: each edge of a button and of a field
    // must stand off the window.
    void windowsStyleDrawsEveryEdge_data() { addPolarities(); }

    void windowsStyleDrawsEveryEdge()
    {
        QFETCH(Contrast, polarity);
        QApplication::setPalette(shell::highContrastPalette(polarity));
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Windows")));
        QVERIFY(style);
        Controls controls(style.get());
        const QColor window = QApplication::palette().color(QPalette::Window);
        for (QWidget *control :
             {static_cast<QWidget *>(controls.button), static_cast<QWidget *>(controls.field)}) {
            const QImage picture = controls.picture(control);
            for (const auto &[edge, name] :
                 {std::pair{Qt::TopEdge, "top"}, std::pair{Qt::LeftEdge, "left"},
                  std::pair{Qt::BottomEdge, "bottom"}, std::pair{Qt::RightEdge, "right"}}) {
                const double share = visibleShare(picture, edge, window);
                QVERIFY2(share > 0.9,
                         qPrintable(
                             QStringLiteral("the %1 edge of the %2: %3% of it stands off the window")
                                 .arg(QLatin1String(name), QLatin1String(control->metaObject()->className()))
                                 .arg(int(share * 100))));
            }
        }
        QApplication::setPalette(QPalette());
    }

    // A greyed button's label stays grey in either style: no pixel of it stands off the button
    // more than the greyed text does (the Windows style etches it with the palette's light shade,
    // which in the wrong colour would make it look enabled), and it is there.
    void greyedButtonLabelStaysGrey_data()
    {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<Contrast>("polarity");
        for (const char *name : {"Fusion", "Windows"}) {
            QTest::addRow("%s, black on white", name) << QString::fromLatin1(name) << Contrast::High;
            QTest::addRow("%s, white on black", name) << QString::fromLatin1(name) << Contrast::HighInverse;
        }
    }

    void greyedButtonLabelStaysGrey()
    {
        QFETCH(QString, styleName);
        QFETCH(Contrast, polarity);
        QApplication::setPalette(shell::highContrastPalette(polarity));
        const std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
        QVERIFY(style);
        Controls controls(style.get());
        controls.button->setEnabled(false);
        const QPalette palette = QApplication::palette();
        const QColor face = palette.color(QPalette::Disabled, QPalette::Button);
        const double greyed = contrast(palette.color(QPalette::Disabled, QPalette::ButtonText), face);
        const QImage picture = controls.picture(controls.button);
        const int inset = 4 * int(picture.devicePixelRatio()); // clear of the bevel
        double strongest = 1;
        for (int y = inset; y < picture.height() - inset; ++y) {
            for (int x = inset; x < picture.width() - inset; ++x)
                strongest = std::max(strongest, shown::contrast(picture.pixel(x, y), face.rgb()));
        }
        QVERIFY2(
            strongest <= greyed + 0.01 && strongest >= 4.5,
            qPrintable(QStringLiteral("the greyed label stands off the button at %1:1, its colour at %2:1")
                           .arg(strongest, 0, 'f', 2)
                           .arg(greyed, 0, 'f', 2)));
        QApplication::setPalette(QPalette());
    }
};

QTEST_MAIN(HighContrastTest)

#include "tst_high_contrast.moc"
