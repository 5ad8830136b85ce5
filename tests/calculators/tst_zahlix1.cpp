// The window of version 1.0: the shared calculator tests, and where this version differs.

#include "calculator_test.h"
#include "support/shown_colours.h"
#include "support/theme_palettes.h"
#include "zahlix_1u.h"

#include <QAbstractButton>
#include <QScopeGuard>
#include <utility>

class Zahlix1Test : public CalculatorFixture {
    Q_OBJECT

public:
    using CalculatorFixture::CalculatorFixture;

private slots:

    void onlyTheFourOperations()
    {
        QStringList captions;
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
            captions << button->text();
        captions.sort();
        QCOMPARE(captions, QStringList({"*", "+", "Beenden", "Eingaben löschen", "div", "mod"}));
    }

    // Disabled, the result field shows its text greyed and takes no focus, and its text cannot be
    // selected, by a click or a double click or Ctrl+A.
    void resultFieldCannotBeFocusedOrSelected()
    {
        showSum("46340", "46340");
        QCOMPARE(e_ergebnis->text(), "92680");
        QVERIFY(!e_ergebnis->isEnabled());
        QCOMPARE(focused()->objectName(), "b_plus");

        QTest::mouseClick(e_ergebnis, Qt::LeftButton, {}, QPoint(10, 12));
        QTest::mouseDClick(e_ergebnis, Qt::LeftButton, {}, QPoint(10, 12));
        QTest::mouseClick(e_ergebnis, Qt::RightButton, {}, QPoint(10, 12));
        QCOMPARE(focused()->objectName(), "b_plus");
        QVERIFY(!e_ergebnis->hasSelectedText());
        QVERIFY(!QApplication::activePopupWidget()); // no context menu to copy from either
        QCOMPARE(e_ergebnis->text(), "92680");
    }

    // Greyed, the result is still readable, 4.5:1 at least, in the desktop's palette and after
    // a switch to a dark theme under the running window.
    void greyedResultIsReadable()
    {
        showSum("46340", "46340");
        const QPalette desktops = QApplication::palette();
        auto restore = qScopeGuard([&] { QApplication::setPalette(desktops); });
        for (const auto &[theme, palette] :
             {std::pair("the desktop's", desktops), {"Adwaita dark", themes::adwaitaDark()}}) {
            QApplication::setPalette(palette);
            // The window hears of it through a queued event.
            QTRY_VERIFY(window->palette() == QApplication::palette());
            const shown::Colours colours = shown::colours(e_ergebnis);
            QVERIFY2(colours.contrast >= 4.5,
                     qPrintable(QStringLiteral("%1 palette: %2 on %3, %4:1")
                                    .arg(theme, colours.text.name(), colours.background.name())
                                    .arg(colours.contrast, 0, 'f', 2)));
        }
    }
};

int main(int argc, char *argv[])
{
    return runCalculatorTests<Zahlix1Test>(argc, argv, madeOf<TF_Zahlix1>(zahlix1Design()));
}

#include "tst_zahlix1.moc"
