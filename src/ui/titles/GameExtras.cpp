/*
 * Builds the inspector's extra panel: an optional title screen picture on the left and, beside it,
 * a bold caption over one plain-text line per save file of the ROM. Battery saves are checked
 * against the RAM size taken from the header. When the header gives no RAM size, or the save does
 * not fit, the line gets its own text in red. Every widget hangs under the returned panel, which
 * the caller places through parent.
 */
#include "ui/titles/GameExtras.h"

#include "core/common/NativeNames.h"
#include "core/language/ProgramTexts.h"
#include "core/mainwindow/GameSaves.h"
#include "core/titles/CartridgeInfo.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // File names are data: shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

QWidget *makeGameExtras(const QString &romPath, const CartridgeInfo &info, const QString &picturePath,
    bool english, QWidget *parent)
{
    auto *extras = new QWidget(parent);
    extras->setObjectName(u"gameExtras"_s);
    auto *row = new QHBoxLayout(extras);
    // The top margin of 8 separates the panel from whatever sits above it.
    row->setContentsMargins(0, 8, 0, 0);

    QImage picture;
    // A picture that fails to load as PNG is left out silently, so the save column then takes the
    // whole row.
    if (!picturePath.isEmpty() && picture.load(picturePath, "PNG")) {
        auto *shown = new QLabel(extras);
        shown->setObjectName(u"titleScreen"_s);
        shown->setPixmap(QPixmap::fromImage(picture));
        shown->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        row->addWidget(shown, 0, Qt::AlignTop);
    }

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *caption = plainLabel(ProgramTexts::SavesCaption.in(english) + u':', extras);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    column->addWidget(caption);

    const QList<GameSaves::SaveFile> saves = GameSaves::savesOf(romPath);
    const std::optional<qint64> ram = GameSaves::batterySaveSize(info);
    auto *list = new QWidget(extras);
    list->setObjectName(u"savesList"_s);
    auto *lines = new QVBoxLayout(list);
    lines->setContentsMargins(8, 0, 0, 0);
    lines->setSpacing(1);
    for (const GameSaves::SaveFile &save : saves) {
        const QString name = NativeNames::displayText(save.name);
        const QString size = QString::number(save.size);
        // Fits is the default text; only battery saves are tested, so saves of any other kind
        // always keep it.
        QString text = ProgramTexts::SaveFits.in(english).arg(name, size);
        bool warning = false;
        if (save.kind == GameSaves::Kind::Battery) {
            if (!ram) {
                text = ProgramTexts::SaveNoRam.in(english).arg(name, size);
                warning = true;
            } else if (!GameSaves::fitsRam(save.size, *ram)) {
                text = ProgramTexts::SaveMisfits.in(english).arg(name, size, QString::number(*ram));
                warning = true;
            }
        }
        QLabel *line = plainLabel(text, list);
        if (warning)
            line->setStyleSheet(u"color: #b00000;"_s);
        lines->addWidget(line);
    }
    // An empty list still gets a line saying so, so the caption never stands alone.
    if (saves.isEmpty())
        lines->addWidget(plainLabel(ProgramTexts::NoSaves.in(english), list));
    column->addWidget(list);
    column->addStretch(1);
    // Stretch factor 1 gives the column the width the picture leaves, and the stretch above keeps
    // short lists at the top.
    row->addLayout(column, 1);
    return extras;
}
