#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The pane beside the ROM list: the selected game's title screen at its own size or twice it,
// and its cartridge title under it. Until the picture is made the title stands in its place.
class PreviewPane : public QWidget
{
    Q_OBJECT

public:
    // The screen of the handheld, in pixels.
    static constexpr int ScreenWidth = 160;
    static constexpr int ScreenHeight = 144;

    explicit PreviewPane(QWidget *parent = nullptr);

    // 1 or 2.
    void setScale(int scale);
    int scale() const { return m_scale; }
    // The game on show: its cartridge title (empty for a file that is no ROM) and its picture
    // (empty until it is made).
    void showGame(const QString &title, const QString &picturePath);
    // The picture of the game on show is ready.
    void showPicture(const QString &picturePath);
    bool hasPicture() const { return !m_picturePath.isEmpty(); }
    const QString &picturePath() const { return m_picturePath; }

private:
    void render();

    QLabel *m_picture = nullptr;
    QLabel *m_title = nullptr;
    int m_scale = 1;
    QString m_titleText;
    QString m_picturePath;
};
