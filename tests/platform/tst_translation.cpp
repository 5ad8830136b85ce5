// Qt's own texts in the user's language. CTest runs this program once for each locale below, with
// that locale in its environment as a user's session sets it (LANG, LC_ALL, and a list of
// languages in LANGUAGE), and names the language the run expects in EXPECTED_LANGUAGE: the
// application object, created as the programs create it, must have picked Qt's translation from
// the environment alone.

#include "application.h"
#include "spin_edit.h"
#include "support/context_menu.h"
#include "support/test_main.h"
#include "zahlix_2u.h"

#include <QAction>
#include <QClipboard>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QTest>

namespace {

const QString expectedLanguage = qEnvironmentVariable("EXPECTED_LANGUAGE");

const QStringList englishMenu{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};

// An action's text as the menu shows it, less its mnemonic and its shortcut.
QString shownText(const QAction *action)
{
    QString text = action->text().section(u'\t', 0, 0);
    return text.remove(u'&');
}

// Languages as a list names them, each once, in its order: "de-DE", "de" and "en-US" are de, en.
QStringList languagesOf(const QStringList &names)
{
    QStringList languages;
    for (const QString &name : names) {
        const QString language = QLocale::languageToCode(QLocale(name).language());
        if (!languages.contains(language))
            languages << language;
    }
    return languages;
}

// No handler here is to fail: an error that reaches the application ends the run at once.
void stopAtError(const std::exception &error)
{
    qFatal("%s", error.what());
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
        // A session's language list reaches Qt whole and in its order, so that a run with English
        // after German tells the first language from the last.
        if (const QString session = qEnvironmentVariable("LANGUAGE"); !session.isEmpty())
            QCOMPARE(languagesOf(QLocale().uiLanguages()), languagesOf(session.split(u':')));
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
        QMenu *menu = openContextMenu(field);
        QVERIFY2(menu, "no context menu opened");
        QStringList menuTexts;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                menuTexts << shownText(action);
        menu->close();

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

    // The menu's Paste, whatever its caption in the user's language, pastes the first line of a
    // text, as the keys do. The action is told by its shortcut, Ctrl+V in the language's words.
    void operandFieldMenuPastesTheFirstLine()
    {
        auto *field = window->findChild<TSpinEdit *>("spe_1");
        QVERIFY(field);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        QGuiApplication::clipboard()->setText("12\n34");
        QMenu *menu = openContextMenu(field);
        QVERIFY2(menu, "no context menu opened");
        const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction *paste = nullptr;
        for (QAction *action : menu->actions())
            if (action->text().section(u'\t', 1) == pasteKey)
                paste = action;
        QVERIFY2(paste, qPrintable("no action of the shortcut " + pasteKey));
        if (expectedLanguage == "de")
            QCOMPARE(shownText(paste), "Einfügen");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        QTRY_VERIFY2(!QApplication::activePopupWidget(), "the menu stayed open");
        QCOMPARE(field->text(), "12");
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
};

ZAHLIX_TEST_MAIN(TranslationTest, stopAtError, nullptr)

#include "tst_translation.moc"
