#include "settings/joy.h"

#include "app/Handlers.h"
#include "common/Controls.h"
#include "common/ProfileFile.h"
#include "mainwindow/Unit1.h"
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

TForm6::TForm6(Ventanas &ventanas, QWidget *parent)
    : QDialog(parent)
    , m_ventanas(ventanas)
{
    setObjectName(u"Form6"_s);
    setModal(true);
    setFixedSize(208, 108);

    Label1 = crear<QLabel>(this, u"Label1"_s, {16, 12, 176, 16});
    AHMAutoCombo1 = crear<QComboBox>(this, u"AHMAutoCombo1"_s, {16, 30, 176, 22});
    AHMAutoCombo1->addItems(tipos());
    Label1->setBuddy(AHMAutoCombo1);
    Button1 = crear<QPushButton>(this, u"Button1"_s, {64, 70, 80, 26});
    Button1->setDefault(true);

    TForm1 *form1 = ventanas.Form1;
    form1->registrarTexto(FilaTitulo, [this](const QString &text) { setWindowTitle(text); });
    form1->registrarTexto(FilaTipo, [this](const QString &text) { Label1->setText(text); });
    form1->registrarTexto(FilaAceptar, [this](const QString &text) { Button1->setText(text); });

    // Only the user's choice is a change; a selection made from code runs nothing.
    conectar(AHMAutoCombo1, &QComboBox::activated, this, &TForm6::AHMAutoCombo1Change);
    conectar(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);

    FormCreate();
}

void TForm6::FormCreate()
{
    // A stored index that names no item selects nothing, and the line then says so.
    const ProfileFile settings = m_ventanas.Form1->ini();
    cargarLista(AHMAutoCombo1, tipoSeleccionado(settings.readInteger(Section, JoysetKey, JoysetDefault)));
    m_ventanas.Form1->RichEdit1.replaceLine(JoysetLine, joysetText(AHMAutoCombo1->currentIndex()));
}

void TForm6::AHMAutoCombo1Change()
{
    const int itemIndex = AHMAutoCombo1->currentIndex();
    m_ventanas.Form1->ini().writeInteger(Section, JoysetKey, itemIndex);
    m_ventanas.Form1->RichEdit1.replaceLine(JoysetLine, joysetText(itemIndex));
}

void TForm6::Button1Click()
{
    accept();
}

void TForm6::reject()
{
    Button1->click();
}
