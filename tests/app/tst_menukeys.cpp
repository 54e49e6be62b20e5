#include "ProgramFixture.h"
#include "WindowControls.h"
#include "core/language/Mnemonics.h"
#include "ui/mainwindow/MainWindow.h"

#include <QApplication>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Every menu and item is reached from the keyboard: Alt and a letter opens a menu of the bar,
// the item's letter opens its submenu or runs it, F10 opens the first menu, and Shift+F10 or the
// menu key opens the list's menu on the current row. In both languages.
class TestMenuKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyItemByItsLetter_data();
    void everyItemByItsLetter();
    void functionKeysAndArrows();
};

namespace {

void addLanguages()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("Spanish") << false;
    QTest::newRow("English") << true;
}

// The program on a folder with one ROM selected, so that the items that need a selection are
// enabled; its window active, as keys need.
struct Started
{
    ProgramFixture f;
    MainWindow *w = nullptr;

    bool start(bool english)
    {
        f.makeFolder(u"roms"_s, {u"Game.gb"_s});
        f.setIni({u"[directorios]"_s, u"roms="_s + f.dir() + u"/roms"_s});
        if (!f.start())
            return false;
        w = f.mainWindow();
        if (english)
            action(w, u"englishAction"_s)->trigger();
        w->show();
        w->activateWindow();
        romList(w)->selectRow(0);
        romList(w)->setFocus();
        return QTest::qWaitForWindowActive(w);
    }
};

QChar mnemonicOf(const QAction *item)
{
    const QKeySequence key = QKeySequence::mnemonic(item->text());
    return key.isEmpty() ? QChar() : QChar(char16_t(key[0].key()));
}

void closePopups()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

// Types a letter into the open menu, as a user does with the menu open.
void typeInto(QWidget *menu, QChar letter)
{
    QTest::sendKeyEvent(
        QTest::Click, menu, Qt::Key(letter.toUpper().unicode()), QString(letter.toLower()), Qt::NoModifier);
}

// The items of a menu a user sees.
QList<QAction *> itemsOf(const QWidget *menu)
{
    QList<QAction *> items;
    for (QAction *item : menu->actions()) {
        if (!item->isSeparator() && item->isVisible())
            items << item;
    }
    return items;
}

QString describe(const QList<QAction *> &path)
{
    QStringList names;
    for (const QAction *item : path)
        names << Mnemonics::shown(item->text());
    return names.join(u" > "_s);
}

} // namespace

void TestMenuKeys::everyItemByItsLetter_data()
{
    addLanguages();
}

void TestMenuKeys::everyItemByItsLetter()
{
    QFETCH(bool, english);
    Started s;
    QVERIFY(s.start(english));
    MainWindow *w = s.w;
    QMenu *listMenu = menu(w, u"listMenu"_s);

    // Every item the walk reaches, with the path of items that lead to it. The list's menu has
    // no place in the bar: its path starts at the menu itself.
    struct Leaf
    {
        QMenu *top;
        QList<QAction *> path;
    };
    QList<Leaf> leaves;
    QStringList problems;
    std::function<void(QMenu *, QWidget *, QList<QAction *>)> collect
        = [&](QMenu *top, QWidget *menu, const QList<QAction *> &path) {
              QSet<QChar> taken;
              for (QAction *item : itemsOf(menu)) {
                  const QList<QAction *> itemPath = path + QList<QAction *>{item};
                  const QChar letter = mnemonicOf(item);
                  if (letter.isNull())
                      problems << describe(itemPath) + u": no mnemonic"_s;
                  else if (taken.contains(letter.toUpper()))
                      problems << describe(itemPath) + u": mnemonic "_s + letter + u" taken"_s;
                  taken.insert(letter.toUpper());
                  if (item->menu())
                      collect(top, item->menu(), itemPath);
                  else
                      leaves.append({top, itemPath});
              }
          };
    QMenuBar *bar = w->menuBar();
    QSet<QChar> barLetters;
    for (QAction *title : itemsOf(bar)) {
        const QChar letter = mnemonicOf(title);
        QVERIFY2(!letter.isNull() && !barLetters.contains(letter.toUpper()),
            qPrintable(Mnemonics::shown(title->text())));
        barLetters.insert(letter.toUpper());
        collect(title->menu(), title->menu(), {title});
    }
    collect(listMenu, listMenu, {});
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
    QVERIFY(leaves.size() > 40);

    // The items record that they ran instead of running their commands (a dialog would wait for
    // the user).
    QList<QAction *> ran;
    for (const Leaf &leaf : std::as_const(leaves)) {
        QAction *item = leaf.path.back();
        disconnect(item, &QAction::triggered, nullptr, nullptr);
        connect(item, &QAction::triggered, this, [&ran, item] { ran << item; });
    }

    for (const Leaf &leaf : leaves) {
        closePopups();
        ran.clear();
        const QString where = describe(leaf.path);
        // Open the menu: Alt and its letter in the bar, or Shift+F10 on the list.
        qsizetype step = 0;
        if (leaf.top == listMenu) {
            QTest::keyClick(romList(w), Qt::Key_F10, Qt::ShiftModifier);
        } else {
            QTest::keyClick(w, Qt::Key(mnemonicOf(leaf.path.front()).toUpper().unicode()), Qt::AltModifier);
            step = 1;
        }
        QVERIFY2(QApplication::activePopupWidget() == leaf.top, qPrintable(where + u": menu not open"_s));
        // Then the letters of the submenus and of the item.
        for (; step < leaf.path.size(); ++step) {
            QAction *item = leaf.path[step];
            typeInto(QApplication::activePopupWidget(), mnemonicOf(item));
            if (item->menu())
                QVERIFY2(QApplication::activePopupWidget() == item->menu(),
                    qPrintable(where + u": submenu not open"_s));
        }
        QAction *item = leaf.path.back();
        if (item->isEnabled()) {
            QVERIFY2(ran == QList<QAction *>{item},
                qPrintable(where + u": ran "_s + describe(ran) + u", popup "_s
                    + (QApplication::activePopupWidget() ? QApplication::activePopupWidget()->objectName() : u"none"_s)));
            QVERIFY2(!QApplication::activePopupWidget(), qPrintable(where + u": menu stays open"_s));
        } else {
            QVERIFY2(ran.isEmpty(), qPrintable(where + u": disabled, but ran"_s));
        }
    }
    closePopups();
    // Extracting needs an archive: the walk met disabled items too.
    QVERIFY(!action(w, u"extractAction"_s)->isEnabled());
}

void TestMenuKeys::functionKeysAndArrows()
{
    Started s;
    QVERIFY(s.start(false));
    MainWindow *w = s.w;
    QMenuBar *bar = w->menuBar();

    // F10 opens the first menu; the right arrow moves to the next one.
    QTest::keyClick(romList(w), Qt::Key_F10);
    QCOMPARE(QApplication::activePopupWidget(), menu(w, u"fileMenu"_s));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::activePopupWidget(), menu(w, u"viewMenu"_s));
    QCOMPARE(bar->activeAction(), menu(w, u"viewMenu"_s)->menuAction());
    // Down to an item and Enter runs it.
    QMenu *view = menu(w, u"viewMenu"_s);
    QAction *gbc = action(w, u"filterGbcAction"_s);
    QSignalSpy chosen(gbc, &QAction::triggered);
    for (int i = 0; i < 5 && view->activeAction() != gbc; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->activeAction(), gbc);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(action(w, u"filterGbcAction"_s)->isChecked());

    // The list's menu opens on the current row, by Shift+F10 and by the menu key alike.
    RomListView *list = romList(w);
    list->setFocus();
    list->selectRow(0);
    const QRect row(
        list->viewport()->mapToGlobal(list->visualRect(list->currentIndex()).topLeft()), list->visualRect(list->currentIndex()).size());
    for (const QKeyCombination key : {QKeyCombination(Qt::ShiftModifier, Qt::Key_F10), QKeyCombination(Qt::Key_Menu)}) {
        QTest::keyClick(list, key.key(), key.keyboardModifiers());
        QMenu *listMenu = menu(w, u"listMenu"_s);
        QCOMPARE(QApplication::activePopupWidget(), listMenu);
        QVERIFY2(qAbs(listMenu->geometry().top() - row.bottom()) <= 2 && qAbs(listMenu->geometry().left() - row.left()) <= 2,
            qPrintable(u"menu at %1,%2, row ends at %3,%4"_s.arg(listMenu->x()).arg(listMenu->y()).arg(row.left()).arg(row.bottom())));
        // Escape closes it and the list keeps the focus.
        QTest::keyClick(listMenu, Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
    }
}

QTEST_MAIN(TestMenuKeys)
#include "tst_menukeys.moc"
