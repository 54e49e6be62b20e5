/*
 * Lays out eight key lists in two columns plus autofire boxes for A and B, and fills them from the
 * settings file. Picking a key only recomputes pendingKeysLine; nothing is written until
 * storeChoices. That call saves every list and both boxes to the file and rewrites the keys and
 * autofire option lines. loadChoices runs at construction and again on every non-spontaneous show,
 * throwing away unconfirmed picks. Cancel calls reject() and writes nothing.
 */
#include "ui/settings/KeyboardDialog.h"

#include "core/common/DataFolder.h"
#include "core/common/ProfileFile.h"
#include "core/common/UserDialogs.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "ui/common/Controls.h"
#include "ui/common/Handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <tuple>

using namespace Qt::StringLiterals;
namespace Options = KeyboardOptions;

namespace {

// Indices into the key lists.
constexpr size_t Left = 0;
// These indices must follow the order of KeyboardOptions::ControlKeys and of ControlNames, because
// all three are indexed by the same number.
constexpr size_t Right = 1;
constexpr size_t Up = 2;
constexpr size_t Down = 3;
constexpr size_t ButtonA = 4;
constexpr size_t ButtonB = 5;
constexpr size_t Start = 6;
constexpr size_t Select = 7;

// Object names of each control's label and key list begin with its name.
constexpr const char16_t *ControlNames[]
    = {u"left", u"right", u"up", u"down", u"buttonA", u"buttonB", u"start", u"select"};

// For example, controlObjectName(Up, "KeyCombo") gives "upKeyCombo".
QString controlObjectName(size_t control, const QString &kind)
{
    return QString::fromUtf16(ControlNames[control]) + kind;
}

// Designed geometry: directions on the left, buttons on the right, one row per control.
constexpr int ClientWidth = 400;
constexpr int ClientHeight = 160;
constexpr int RowTop = 12;
constexpr int RowPitch = 28;
constexpr int ListWidth = 88;
constexpr int ListHeight = 22;

// Row 3, for example, starts at 12 + 3 × 28 = 96.
int rowTop(int row)
{
    return RowTop + row * RowPitch;
}

// Load and save helpers, one pair per kind of control.
void loadKeyCombo(const ProfileFile &ini, QComboBox *list, const ProfileKey<int> &key)
{
    // setCurrentIndex from code does not emit activated, so onKeyChosen does not run here.
    list->setCurrentIndex(Options::selectionFor(ini.read(key)));
}

void storeKeyCombo(ProfileFile &ini, const QComboBox *list, const ProfileKey<int> &key)
{
    // A list with nothing selected stores -1.
    ini.write(key, list->currentIndex());
}

void loadAutofire(
    const ProfileFile &ini, QCheckBox *box, const Options::Autofire &autofire, ConfigTemplate &optionLines)
{
    const bool on = ini.read(autofire.key);
    box->setChecked(on);
    // The load variant is also given the line's current text, so the stored state is merged with
    // what the template already holds.
    optionLines.replaceLine(
        autofire.line, Options::autofireTextOnLoad(autofire, on, optionLines.line(autofire.line)));
}

void storeAutofire(
    ProfileFile &ini, const QCheckBox *box, const Options::Autofire &autofire, ConfigTemplate &optionLines)
{
    const bool on = box->isChecked();
    ini.write(autofire.key, on);
    // The line is rewritten only after the key is written; a throwing write leaves the line
    // unchanged.
    optionLines.replaceLine(autofire.line, Options::autofireText(autofire, on));
}

} // namespace

KeyboardDialog::KeyboardDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"keyboardDialog"_s);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);
    createControls();
    bindCaptions();

    // activated fires only for the user's choices, not for setCurrentIndex in loadChoices.
    for (QComboBox *list : keyCombos)
        connectHandler(list, &QComboBox::activated, this, &KeyboardDialog::onKeyChosen);
    // OK is wired straight to storeChoices, which ends with accept().
    connectHandler(okButton, &QPushButton::clicked, this, &KeyboardDialog::storeChoices);
    connectHandler(cancelButton, &QPushButton::clicked, this, &KeyboardDialog::onCancelClicked);

    loadChoices();
}

void KeyboardDialog::createControls()
{
    // The direction labels are translated; their colons stay in place beside the lists.
    constexpr int labelLeft = 12;
    // Direction labels span 12 to 72, a width of 60, with the separate colon label just after
    // them.
    constexpr int colonLeft = 72;
    constexpr int directionList = 82;
    // Rows are listed as up, down, left, right, so up is drawn first. The key index still places
    // each list at its ControlKeys slot in keyCombos.
    const std::pair<size_t, QLabel * KeyboardDialog::*> directions[]
        = {{Up, &KeyboardDialog::upLabel}, {Down, &KeyboardDialog::downLabel},
            {Left, &KeyboardDialog::leftLabel}, {Right, &KeyboardDialog::rightLabel}};
    int row = 0;
    for (const auto &[control, label] : directions) {
        const int top = rowTop(row);
        // this->*label assigns through the member pointer, so one loop fills four different
        // fields.
        this->*label = makeControl<QLabel>(
            this, controlObjectName(control, u"Label"_s), {labelLeft, top + 3, colonLeft - labelLeft, 16});
        makeControl<QLabel>(
            this, controlObjectName(control, u"ColonLabel"_s), u":"_s, {colonLeft, top + 3, 6, 16});
        keyCombos[control] = makeControl<QComboBox>(
            this, controlObjectName(control, u"KeyCombo"_s), {directionList, top, ListWidth, ListHeight});
        (this->*label)->setBuddy(keyCombos[control]);
        ++row;
    }

    // The button labels carry their own colon and are not translated.
    constexpr int buttonLabelLeft = 194;
    constexpr int buttonList = 234;
    // 234 + 88 + 8 puts the autofire boxes at x = 330, to the right of the button lists.
    constexpr int autofireLeft = buttonList + ListWidth + 8;
    const std::tuple<size_t, QLabel * KeyboardDialog::*, QString> gameButtons[]
        = {{ButtonA, &KeyboardDialog::buttonALabel, u"A       :"_s},
            {ButtonB, &KeyboardDialog::buttonBLabel, u"B       :"_s},
            {Start, &KeyboardDialog::startLabel, u"Start  :"_s},
            {Select, &KeyboardDialog::selectLabel, u"Select :"_s}};
    row = 0;
    for (const auto &[control, label, text] : gameButtons) {
        const int top = rowTop(row);
        this->*label = makeControl<QLabel>(
            this, controlObjectName(control, u"Label"_s), text, {buttonLabelLeft, top + 3, 40, 16});
        keyCombos[control] = makeControl<QComboBox>(
            this, controlObjectName(control, u"KeyCombo"_s), {buttonList, top, ListWidth, ListHeight});
        (this->*label)->setBuddy(keyCombos[control]);
        // Only A and B get an autofire box beside their row; Start and Select rows have none.
        if (control == ButtonA)
            autofireACheck
                = makeControl<QCheckBox>(this, u"autofireACheck"_s, {autofireLeft, top + 2, 66, 18});
        if (control == ButtonB)
            autofireBCheck
                = makeControl<QCheckBox>(this, u"autofireBCheck"_s, {autofireLeft, top + 2, 66, 18});
        ++row;
    }
    for (QCheckBox *box : {autofireACheck, autofireBCheck})
        box->setText(u"Autofire"_s);

    // Every list gets the same key names, added only after all eight lists exist.
    for (QComboBox *list : keyCombos) {
        list->addItems(Options::keyNames());
        list->setMaxVisibleItems(16);
    }

    // Four rows end by rowTop(4) = 124, so the buttons sit 10 pixels lower at 134.
    const int buttonsTop = rowTop(4) + 10;
    // Around the centre x = 200, OK spans 112 to 196 and Cancel 204 to 288.
    okButton = makeControl<QPushButton>(this, u"okButton"_s, {ClientWidth / 2 - 88, buttonsTop, 84, 26});
    okButton->setDefault(true);
    cancelButton
        = makeControl<QPushButton>(this, u"cancelButton"_s, {ClientWidth / 2 + 4, buttonsTop, 84, 26});
}

void KeyboardDialog::bindCaptions()
{
    m_context.captions.bind(MessageRow::KeyboardTitle, [this](const QString &text) { setWindowTitle(text); });
    // Only the four direction labels are bound; the button labels keep their fixed texts.
    const std::pair<int, QLabel *> labels[]
        = {{MessageRow::LeftKeyLabel, leftLabel}, {MessageRow::RightKeyLabel, rightLabel},
            {MessageRow::UpKeyLabel, upLabel}, {MessageRow::DownKeyLabel, downLabel}};
    for (const auto &[row, label] : labels)
        m_context.captions.bind(row, [label](const QString &text) { label->setText(text); });
    const std::pair<int, QPushButton *> buttons[]
        = {{MessageRow::KeyboardAccept, okButton}, {MessageRow::KeyboardCancel, cancelButton}};
    for (const auto &[row, button] : buttons)
        m_context.captions.bind(row, [button](const QString &text) { button->setText(text); });
    const std::pair<QCheckBox *, QString> autofires[] = {{autofireACheck, u"A"_s}, {autofireBCheck, u"B"_s}};
    for (const auto &[box, button] : autofires)
        m_context.captions.bind(ProgramTexts::AutofireName,
            [box, button](const QString &name) { box->setAccessibleName(name.arg(button)); });
}

QString KeyboardDialog::chosenKeysLine() const
{
    QStringList names;
    // The names are collected in keyCombos order; a list with no selection adds an empty text.
    for (const QComboBox *list : keyCombos)
        names << list->currentText();
    return Options::keysLine(names);
}

void KeyboardDialog::loadChoices()
{
    const ProfileFile ini = m_context.data.settings();
    for (size_t i = 0; i < keyCombos.size(); ++i)
        loadKeyCombo(ini, keyCombos[i], Options::ControlKeys[i]);
    // The pending line is recomputed from what the lists now show, so it never carries picks from
    // before the reload.
    pendingKeysLine = chosenKeysLine();
    // Stored autofire also reaches its line, so what the boxes show is what the emulator gets.
    ConfigTemplate &optionLines = m_context.optionLines;
    loadAutofire(ini, autofireACheck, Options::AutofireA, optionLines);
    loadAutofire(ini, autofireBCheck, Options::AutofireB, optionLines);
    // The keys line is written after the autofire lines, from the freshly computed pending value.
    optionLines.replaceLine(Options::KeysLine, pendingKeysLine);
}

void KeyboardDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Choices not confirmed last time are dropped here; a window restored by the system
    // keeps its pending choices.
    if (!event->spontaneous())
        runHandler(m_context.dialogs, [this] { loadChoices(); });
}

void KeyboardDialog::onKeyChosen()
{
    // Only the pending text changes; the file and the option lines wait for storeChoices.
    pendingKeysLine = chosenKeysLine();
}

void KeyboardDialog::storeChoices()
{
    ProfileFile ini = m_context.data.settings();
    // Each list's index is written, including -1 for an empty selection.
    for (size_t i = 0; i < keyCombos.size(); ++i)
        storeKeyCombo(ini, keyCombos[i], Options::ControlKeys[i]);
    ConfigTemplate &optionLines = m_context.optionLines;
    // The keys line comes from pendingKeysLine rather than the lists, which agree because every
    // list change recomputes it.
    optionLines.replaceLine(Options::KeysLine, pendingKeysLine);
    storeAutofire(ini, autofireACheck, Options::AutofireA, optionLines);
    storeAutofire(ini, autofireBCheck, Options::AutofireB, optionLines);
    accept();
}

void KeyboardDialog::onCancelClicked()
{
    reject();
}

void KeyboardDialog::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape is caught; any other key, Enter included, gets the base dialog handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        runHandler(m_context.dialogs, [this] { storeChoices(); });
        return;
    }
    QDialog::keyPressEvent(event);
}
