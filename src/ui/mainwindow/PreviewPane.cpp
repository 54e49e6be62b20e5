/*
 * Shows a game's title screen in a sunken, centred picture label with a bold, selectable title
 * label under it, in a vertical layout that stretches below them. setScale() sizes both labels,
 * and showGame() and showPicture() store the title and picture path. Each of the three ends in
 * render(), which draws the PNG scaled to the chosen size, or puts the title text in the picture's
 * place when there is no image.
 */
#include "ui/mainwindow/PreviewPane.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PreviewPane::PreviewPane(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"previewPane"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 9, 8);
    layout->setSpacing(6);
    m_picture = new QLabel(this);
    m_picture->setObjectName(u"previewPicture"_s);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_picture->setWordWrap(true);
    // A title is data from the file: shown as it is, never as markup.
    m_picture->setTextFormat(Qt::PlainText);
    m_picture->setAutoFillBackground(true);
    m_title = new QLabel(this);
    m_title->setObjectName(u"previewTitle"_s);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addStretch(1);
    // Sizes both labels and renders once, so the pane has its final size before any game is shown.
    setScale(1);
}

void PreviewPane::setScale(int scale)
{
    // Any value other than 2 gives 1; for example 3 or 0 gives 1.
    m_scale = scale == 2 ? 2 : 1;
    // The frame is drawn on both sides, so at scale 2 with a 1-pixel frame the picture label is
    // 322 by 290 and the title is as wide as it.
    const int frame = 2 * m_picture->frameWidth();
    m_picture->setFixedSize(ScreenWidth * m_scale + frame, ScreenHeight * m_scale + frame);
    m_title->setFixedWidth(ScreenWidth * m_scale + frame);
    render();
}

void PreviewPane::showGame(const QString &title, const QString &picturePath)
{
    m_titleText = title;
    m_picturePath = picturePath;
    m_title->setText(title);
    render();
}

void PreviewPane::showPicture(const QString &picturePath)
{
    m_picturePath = picturePath;
    render();
}

void PreviewPane::render()
{
    QImage image;
    // A path that fails to load as a PNG is cleared, so hasPicture() answers false and later
    // renders do not try it again.
    if (!m_picturePath.isEmpty() && !image.load(m_picturePath, "PNG"))
        m_picturePath.clear();
    if (image.isNull()) {
        m_picture->setPixmap(QPixmap());
        // With no image the title stands in the picture's place; for a file that is no ROM the
        // title is empty, so the label stays blank.
        m_picture->setText(m_titleText);
        return;
    }
    // Pixels stay square and sharp at twice the size.
    m_picture->setPixmap(QPixmap::fromImage(image.scaled(
        ScreenWidth * m_scale, ScreenHeight * m_scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}
