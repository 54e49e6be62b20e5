/*
 * Shows a ROM's cartridge header as a grid of caption and value labels, followed by the saves
 * panel, a hidden progress bar and the close button. showRom reads the header from the file or
 * from a zip's sole ROM, fills the grid and adds the extras. For a plain file it sums the global
 * checksum on the thread pool while the dialog runs. Progress goes to the bar, and completion goes
 * to checksumDone, which rewrites only the checksum label. Closing or destroying the dialog
 * cancels the sum.
 */
#include "ui/titles/PropertiesDialog.h"

#include "core/archive/ZipExtractor.h"
#include "core/common/FileNames.h"
#include "core/common/UserDialogs.h"
#include "core/language/Captions.h"
#include "core/language/ProgramTexts.h"
#include "core/titles/CartridgeInfo.h"
#include "ui/titles/GameExtras.h"
#include "ui/common/ReadableColour.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

PropertiesDialog::PropertiesDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(u"propertiesDialog"_s);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    // A fixed size makes the dialog follow its contents, so each new fill or extras panel resizes
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(2);
    layout->addLayout(m_grid);
    m_checksumProgress = new QProgressBar(this);
    m_checksumProgress->setObjectName(u"checksumProgress"_s);
    m_checksumProgress->setRange(0, 1000);
    m_checksumProgress->setTextVisible(false);
    m_checksumProgress->hide();
    layout->addWidget(m_checksumProgress);
    connect(&m_checksum, &QFutureWatcherBase::progressValueChanged, m_checksumProgress, &QProgressBar::setValue);
    connect(&m_checksum, &QFutureWatcherBase::finished, this, &PropertiesDialog::checksumDone);
    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(u"closeButton"_s);
    m_closeButton->setDefault(true);
    m_closeButton->setAutoDefault(true);
    layout->addWidget(m_closeButton, 0, Qt::AlignRight);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    m_context.captions.bind(
        ProgramTexts::CloseButton, [this](const QString &text) { m_closeButton->setText(text); });
}

PropertiesDialog::~PropertiesDialog()
{
    // The worker holds its own reference to the promise, so it may still be running; after
    // cancelling, its progress callback returns false.
    m_checksum.cancel();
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
        info = CartridgeInfo::readHeader(path);
        // A plain file's global sum is always left pending here, so it is computed in the
        // background below.
        info.globalSumPending = true;
    }
    setWindowTitle(ProgramTexts::PropertiesTitle.in(english).arg(name));
    // fill sets m_info and m_checksumValue before startChecksum, so a result lands on the labels
    // of this ROM.
    fill(info);
    showExtras(path, info);
    if (info.globalSumPending)
        startChecksum(path);
    m_closeButton->setFocus();
    exec();
    // Nothing more is shown: the sum stops at its next block.
    m_checksum.cancel();
    return true;
}

void PropertiesDialog::startChecksum(const QString &path)
{
    auto promise = std::make_shared<QPromise<std::optional<quint16>>>();
    promise->start();
    // A new future drops the last one's signals, so a stopped sum never shows here.
    m_checksum.setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, path] {
        promise->setProgressRange(0, 1000);
        const std::optional<quint16> sum = CartridgeInfo::sumFile(path, [&](qint64 done, qint64 total) {
            // For example, 262144 bytes done of 1048576 sets the value to 250 of 1000.
            promise->setProgressValue(int(done * 1000 / total));
            return !promise->isCanceled();
        });
        promise->addResult(sum);
        promise->finish();
    });
    m_checksumProgress->setValue(0);
    m_checksumProgress->hide();
    // Each run gets a number. A timer left from an earlier run sees a newer number and does
    // nothing: run 1's timer firing during run 2 compares 1 with 2. The bar therefore appears only
    // when the current sum is still running after half a second.
    const int run = ++m_checksumRuns;
    QTimer::singleShot(500, this, [this, run] {
        if (run == m_checksumRuns && m_checksum.isRunning())
            m_checksumProgress->show();
    });
}

void PropertiesDialog::checksumDone()
{
    m_checksumProgress->hide();
    // A cancelled sum, or one with no result, leaves the pending flag and the grid as they were.
    if (m_checksum.isCanceled() || m_checksum.future().resultCount() == 0)
        return;
    m_info.globalSumPending = false;
    // The result itself may be empty when the file could not be summed.
    m_info.computedGlobalChecksum = m_checksum.result();
    showChecksumLine();
}

void PropertiesDialog::showChecksumLine()
{
    if (!m_checksumValue)
        return;
    // The whole description is rebuilt from m_info so that the checksum line's text and warning
    // reflect the new sum; only that line is copied.
    for (const CartridgeInfo::Line &line : m_info.describe(m_context.captions.english())) {
        if (line.field != CartridgeInfo::Field::GlobalChecksum)
            continue;
        m_checksumValue->setText(line.value);
        m_checksumValue->setStyleSheet(line.warning ? u"color: #b00000;"_s : QString());
    }
}

void PropertiesDialog::fill(const CartridgeInfo &info)
{
    m_info = info;
    // Cleared before the labels are deleted, so it never points at a removed label.
    m_checksumValue = nullptr;
    // Taking item 0 until none remain empties the grid; each label is deleted along with its
    // layout item.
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
        if (line.field == CartridgeInfo::Field::GlobalChecksum)
            m_checksumValue = value;
        m_grid->addWidget(caption, row, 0, Qt::AlignRight | Qt::AlignTop);
        m_grid->addWidget(value, row, 1, Qt::AlignLeft | Qt::AlignTop);
        ++row;
    }
}

void PropertiesDialog::showExtras(const QString &path, const CartridgeInfo &info)
{
    // The previous panel is deleted first; on the first call it is null, which delete ignores.
    delete m_extras;
    m_extras = makeGameExtras(
        path, info, m_pictureOf ? m_pictureOf(path) : QString(), m_context.captions.english(), this);
    // Index 1 places the panel after the grid and before the progress bar.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_extras);
}

QStringList PropertiesDialog::lines() const
{
    QStringList result;
    // A grid's row count does not shrink after a longer earlier fill, so empty positions are
    // skipped.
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
