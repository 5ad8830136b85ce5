// Qt's own texts in the user's language. CTest runs this program once for each locale below, with
// that locale in its environment as a user's session sets it (LANG, LC_ALL), and names the
// language the run expects in EXPECTED_LANGUAGE: the application object, created as the
// programs create it, must have picked Qt's translation from the environment alone.

#include "application.h"
#include "spin_edit.h"
#include "zahlix_2u.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

const QString expectedLanguage = qEnvironmentVariable("EXPECTED_LANGUAGE");

const QStringList englishMenu{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};

// An action's text as the menu shows it, less its mnemonic and its shortcut.
QString shownText(const QAction *action)
{
    QString text = action->text().section(u'\t', 0, 0);
    return text.remove(u'&');
}

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:

    void initTestCase()
    {
        QVERIFY2(!expectedLanguage.isEmpty(), "EXPECTED_LANGUAGE names the language this run expects");
        // The run is only worth its name if the locale reached the program.
        const QString first = QLocale().uiLanguages().value(0);
        if (expectedLanguage == "en")
            QVERIFY2(first == "C" || first.startsWith("en"), qPrintable(first));
        else
            QVERIFY2(first.startsWith(expectedLanguage), qPrintable(first));
    }

    void init()
    {
        window = std::make_unique<TF_Zahlix2>();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() { window.reset(); }

    // A right click into an operand field's text opens its standard menu.
    void operandFieldMenuIsInTheUsersLanguage()
    {
        auto *field = window->findChild<TSpinEdit *>("spe_1");
        QVERIFY(field);
        const QPoint inText(8, field->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, inText, field->mapToGlobal(inText));
        QTimer::singleShot(0, this, [this] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (const QAction *action : menu->actions())
                    if (!action->isSeparator())
                        menuTexts << shownText(action);
                menu->close();
            }
        });
        menuTexts.clear();
        QApplication::sendEvent(field, &event);
        QTRY_VERIFY2_WITH_TIMEOUT(!menuTexts.isEmpty(), "no context menu opened", 5000);

        if (expectedLanguage == "de") {
            const QStringList germanMenu{"Rückgängig", "Wiederherstellen", "Ausschneiden",   "Kopieren",
                                         "Einfügen",   "Löschen",          "Alles auswählen"};
            QCOMPARE(menuTexts, germanMenu);
        } else if (expectedLanguage == "en") {
            QCOMPARE(menuTexts, englishMenu);
        } else {
            QCOMPARE(menuTexts.size(), englishMenu.size());
            QVERIFY2(menuTexts != englishMenu, qPrintable(menuTexts.join(", ")));
        }
    }

    // A language written right to left translates Qt's texts but does not mirror the windows,
    // whose German texts and designed places read left to right.
    void windowsStayLeftToRight()
    {
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(window->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(window->findChild<TSpinEdit *>("spe_1")->layoutDirection(), Qt::LeftToRight);
    }

private:
    std::unique_ptr<TF_Zahlix2> window;
    QStringList menuTexts;
};

int main(int argc, char *argv[])
{
    TApplication application(argc, argv, [](const std::exception &error) { qFatal("%s", error.what()); });
    TranslationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translation.moc"
