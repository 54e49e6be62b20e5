/*
 * Shows a single list of joystick types. The list is filled from typeNames, loaded from the
 * settings without running any handler, and written back only when the user picks an item. Each
 * pick stores the item index under JoysetKey and rewrites the joyset option line from that same
 * index. Escape and the close box press the OK button, so the dialog always ends accepted.
 */
#include "ui/settings/JoystickDialog.h"

#include "core/common/DataFolder.h"
#include "core/common/ProfileFile.h"
#include "core/emulator/ConfigTemplate.h"
#include "core/language/Captions.h"
#include "core/settings/JoystickOptions.h"
#include "ui/common/Controls.h"
#include "ui/common/Handlers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;
using namespace JoystickOptions;

namespace {

// A list set from the settings file runs no change handling.
void selectQuietly(QComboBox *combo, int itemIndex)
{
    // The blocker re-enables the combo's signals when it goes out of scope at the end of this
    // function.
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(itemIndex);
}

} // namespace

JoystickDialog::JoystickDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"joystickDialog"_s);
    setModal(true);
    setFixedSize(208, 108);

    typeLabel = makeControl<QLabel>(this, u"typeLabel"_s, {16, 12, 176, 16});
    typeCombo = makeControl<QComboBox>(this, u"typeCombo"_s, {16, 30, 176, 22});
    typeCombo->addItems(typeNames());
    // The buddy lets the label's mnemonic move focus to the list.
    typeLabel->setBuddy(typeCombo);
    okButton = makeControl<QPushButton>(this, u"okButton"_s, {64, 70, 80, 26});
    okButton->setDefault(true);

    m_context.captions.bind(MessageRow::JoystickTitle, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(
        MessageRow::JoystickTypeLabel, [this](const QString &text) { typeLabel->setText(text); });
    m_context.captions.bind(
        MessageRow::JoystickAccept, [this](const QString &text) { okButton->setText(text); });

    // Only the user's choice is a change; a selection made from code runs nothing.
    connectHandler(typeCombo, &QComboBox::activated, this, &JoystickDialog::onTypeChosen);
    connectHandler(okButton, &QPushButton::clicked, this, &JoystickDialog::onOkClicked);

    // Captions are bound before loading, so the controls have their texts when the settings are
    // applied.
    loadSettings();
}

void JoystickDialog::loadSettings()
{
    // A stored index that names no item selects nothing, and the line then says so.
    const ProfileFile settings = m_context.data.settings();
    selectQuietly(typeCombo, selectedType(settings.read(JoysetKey)));
    // The line uses the list's current index rather than the stored value, so it always matches
    // what the list shows, including -1 when nothing is selected.
    m_context.optionLines.replaceLine(JoysetLine, joysetText(typeCombo->currentIndex()));
}

void JoystickDialog::onTypeChosen()
{
    const int itemIndex = typeCombo->currentIndex();
    // The key is written before the line; a throwing write leaves the option line as it was.
    m_context.data.settings().write(JoysetKey, itemIndex);
    m_context.optionLines.replaceLine(JoysetLine, joysetText(itemIndex));
}

void JoystickDialog::onOkClicked()
{
    accept();
}

void JoystickDialog::reject()
{
    // Clicking runs onOkClicked and so accept(), never the base reject().
    okButton->click();
}
