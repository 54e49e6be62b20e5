#include "ui/titles/PropertiesDialog.h"

#include "core/archive/ZipExtractor.h"
#include "core/common/FileNames.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "core/titles/CartridgeInfo.h"
#include "ui/common/ReadableColour.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PropertiesDialog::PropertiesDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"propertiesDialog"_s);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(2);
    layout->addLayout(m_grid);
    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(u"closeButton"_s);
    m_closeButton->setDefault(true);
    m_closeButton->setAutoDefault(true);
    layout->addWidget(m_closeButton, 0, Qt::AlignRight);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    m_context.captions.bind(
        ProgramTexts::CloseButton, [this](const QString &text) { m_closeButton->setText(text); });
}

bool PropertiesDialog::showRom(const QString &path)
{
    const bool english = m_context.captions.english();
    const QString name = FileNames::fileName(path);
    CartridgeInfo info;
    if (FileNames::isZipArchive(path)) {
        const ZipExtractor::SoleRom rom = ZipExtractor::readSoleRom(path, ZipExtractor::MaxRomSize);
        if (!rom.openError.isEmpty() || !rom.readError.isEmpty()) {
            const QString why = rom.openError.isEmpty() ? rom.readError : rom.openError;
            m_context.dialogs.error(ProgramTexts::ArchiveUnreadable.in(english).arg(name, why));
            return false;
        }
        if (rom.romNames.size() != 1) {
            m_context.dialogs.message(ProgramTexts::NotOneRom.in(english).arg(name));
            return false;
        }
        info = CartridgeInfo::parse(rom.header);
    } else {
        info = CartridgeInfo::readFile(path);
    }
    setWindowTitle(ProgramTexts::PropertiesTitle.in(english).arg(name));
    fill(info);
    m_closeButton->setFocus();
    exec();
    return true;
}

void PropertiesDialog::fill(const CartridgeInfo &info)
{
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<CartridgeInfo::Line> lines = info.describe(m_context.captions.english());
    int row = 0;
    for (const CartridgeInfo::Line &line : lines) {
        auto *caption = new QLabel(line.caption + u':', this);
        auto *value = new QLabel(line.value, this);
        // File data is shown as it is, never as markup.
        caption->setTextFormat(Qt::PlainText);
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        if (line.warning) {
            // Dark red, or the nearest red that reads on the theme's background.
            QPalette red = value->palette();
            red.setColor(QPalette::WindowText, ReadableColour::on(palette().color(QPalette::Window), QColor(0xb0, 0, 0)));
            value->setPalette(red);
        }
        m_grid->addWidget(caption, row, 0, Qt::AlignRight | Qt::AlignTop);
        m_grid->addWidget(value, row, 1, Qt::AlignLeft | Qt::AlignTop);
        ++row;
    }
}

QStringList PropertiesDialog::lines() const
{
    QStringList result;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QLayoutItem *caption = m_grid->itemAtPosition(row, 0);
        QLayoutItem *value = m_grid->itemAtPosition(row, 1);
        if (!caption || !value)
            continue;
        result << static_cast<QLabel *>(caption->widget())->text() + u' '
                + static_cast<QLabel *>(value->widget())->text();
    }
    return result;
}
