#include "settings/JoystickDialog.h"

#include "emulator/ConfigTemplate.h"
#include "language/Captions.h"
#include "common/DataFolder.h"
#include "common/Handlers.h"
#include "common/Controls.h"
#include "common/ProfileFile.h"
#include "settings/JoystickOptions.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;
using namespace JoystickOptions;

namespace {

// Caption rows of the message table.
constexpr int FilaTitulo = 74;
constexpr int FilaTipo = 75;
constexpr int FilaAceptar = 76;

// A list set from the settings file runs no change handling.
void cargarLista(QComboBox *lista, int itemIndex)
{
    const QSignalBlocker blocker(lista);
    lista->setCurrentIndex(itemIndex);
}

} // namespace

JoystickDialog::JoystickDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"Form6"_s);
    setModal(true);
    setFixedSize(208, 108);

    Label1 = makeControl<QLabel>(this, u"Label1"_s, {16, 12, 176, 16});
    AHMAutoCombo1 = makeControl<QComboBox>(this, u"AHMAutoCombo1"_s, {16, 30, 176, 22});
    AHMAutoCombo1->addItems(tipos());
    Label1->setBuddy(AHMAutoCombo1);
    Button1 = makeControl<QPushButton>(this, u"Button1"_s, {64, 70, 80, 26});
    Button1->setDefault(true);

    m_context.captions.bind(FilaTitulo, [this](const QString &text) { setWindowTitle(text); });
    m_context.captions.bind(FilaTipo, [this](const QString &text) { Label1->setText(text); });
    m_context.captions.bind(FilaAceptar, [this](const QString &text) { Button1->setText(text); });

    // Only the user's choice is a change; a selection made from code runs nothing.
    connectHandler(AHMAutoCombo1, &QComboBox::activated, this, &JoystickDialog::AHMAutoCombo1Change);
    connectHandler(Button1, &QPushButton::clicked, this, &JoystickDialog::Button1Click);

    FormCreate();
}

void JoystickDialog::FormCreate()
{
    // A stored index that names no item selects nothing, and the line then says so.
    const ProfileFile settings = m_context.data.settings();
    cargarLista(AHMAutoCombo1, tipoSeleccionado(settings.readInteger(Section, JoysetKey, JoysetDefault)));
    m_context.optionLines.replaceLine(JoysetLine, joysetText(AHMAutoCombo1->currentIndex()));
}

void JoystickDialog::AHMAutoCombo1Change()
{
    const int itemIndex = AHMAutoCombo1->currentIndex();
    m_context.data.settings().writeInteger(Section, JoysetKey, itemIndex);
    m_context.optionLines.replaceLine(JoysetLine, joysetText(itemIndex));
}

void JoystickDialog::Button1Click()
{
    accept();
}

void JoystickDialog::reject()
{
    Button1->click();
}
