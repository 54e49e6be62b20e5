// The main window's wiring: its menus and every control connected to what it runs.
#include "ui/mainwindow/MainWindow.h"

#include "core/mainwindow/RomListModel.h"
#include "ui/common/Handlers.h"
#include "ui/mainwindow/CommandTable.h"
#include "ui/mainwindow/FindField.h"
#include "ui/mainwindow/RomListView.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

void MainWindow::connectCommands(Handlers handlers)
{
    // The handlers are stored before anything is connected, because the lambdas below read
    // m_handlers when they run, not when they are connected.
    m_handlers = std::move(handlers);
    m_commands->connectHandlers();
    connectControls();
}

void MainWindow::connectControls()
{
    UserDialogs &d = dialogs();
    const Handlers &h = m_handlers;

    // The list and the folder it shows.
    connectHandler(d, m_refillButton, &QPushButton::clicked, this, h.refill);
    connectHandler(d, m_romList, &RomListView::change, this, h.listChanged);
    // Queued, so the list is read again only after the editor has closed.
    connect(
        m_romList->model(), &RomListModel::renameRequested, this,
        [this](int row, const QString &newName) {
            // Each rename goes through runHandler() with the row and the new name captured,
            // because it runs after the editor has closed.
            runHandler(dialogs(), [this, row, newName] { m_handlers.renamed(row, newName); });
        },
        Qt::QueuedConnection);

    // Selection.
    connectHandler(d, m_romList, &RomListView::click, this, h.selectionChanged);
    // The click comes as an arrow key goes down, before the selection moves, so the key release
    // also reports the selection once it has moved.
    connectHandler(d, m_romList, &RomListView::keyRelease, this, h.selectionChanged);
    connect(m_romList, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { m_listMenu->popup(m_romList->viewport()->mapToGlobal(pos)); });

    // Find: the list shows fewer entries; the selection follows when the highlighted file changes.
    connect(m_findField, &QLineEdit::textChanged, this, [this](const QString &text) {
        runHandler(dialogs(), [this, text] {
            // setFindText() returns true only when the find left another file selected, or none,
            // and only then does the selection handler run.
            if (m_romList->setFindText(text))
                m_handlers.selectionChanged();
        });
    });
    connectHandler(d, m_romList, &RomListView::findMovedSelection, this, h.selectionChanged);
    connect(m_findField, &FindField::closeRequested, this,
        [this] { runHandler(dialogs(), [this] { closeFind(); }); });
    connect(m_findField, &FindField::stepRequested, this, [this](int entries) {
        if (m_romList->count() == 0)
            return;
        // The step is clamped to the list. For example, with 10 entries and row 8 selected, a step
        // of 5 selects row 9; with nothing selected (-1), a step of 1 selects row 0.
        const int row = std::clamp(m_romList->selectedRow() + entries, 0, m_romList->count() - 1);
        // At either end of the list the step changes nothing, so no handler runs.
        if (row == m_romList->selectedRow())
            return;
        m_romList->selectRow(row);
        runHandler(dialogs(), m_handlers.selectionChanged);
    });

    // Buttons and keys that run a command of the menus.
    const auto command = [this](const QString &name) { return [this, name] { m_commands->run(name); }; };
    connect(m_launchButton, &QPushButton::clicked, this, command(u"launch"_s));
    connect(m_romList, &RomListView::doubleClick, this, command(u"launch"_s));
    // Enter in the find field launches only when an entry is selected; the launch button and a
    // double click run the command as they are.
    connect(m_findField, &FindField::launchRequested, this, [this] {
        if (m_romList->selectedRow() >= 0)
            m_commands->run(u"launch"_s);
    });
    // The list does not emit keyPress while an entry is being renamed, so the Enter that ends a
    // rename never launches.
    connect(m_romList, &RomListView::keyPress, this, [this](QKeyEvent *event) {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && m_romList->selectedRow() >= 0)
            m_commands->run(u"launch"_s);
    });
    connect(m_compressButton, &QToolButton::clicked, this, command(u"compress"_s));
    connect(m_romList, &RomListView::deleteKey, this, command(u"delete"_s));
    connect(m_romList, &RomListView::renameKey, this, command(u"rename"_s));

    // The codes.
    connectHandler(d, m_useCodesCheck, &QCheckBox::toggled, this, h.useCodesToggled);
    connectHandler(d, m_editCodesButton, &QPushButton::clicked, this, h.editCodes);
}
