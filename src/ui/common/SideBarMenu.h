#pragma once

#include <QMenu>

// A drop-down menu with a vertical side bar carrying the product name.
class SideBarMenu : public QMenu
{
    Q_OBJECT

public:
    explicit SideBarMenu(const QString &title, QWidget *parent = nullptr);

    static constexpr int BarWidth = 18;
    // The bar's own colours, whatever the theme: white on a navy to blue gradient.
    static constexpr QColor BarTop{0x00, 0x00, 0x80};
    static constexpr QColor BarBottom{0x10, 0x6c, 0xb8};
    static constexpr QColor BarText{0xff, 0xff, 0xff};

protected:
    void paintEvent(QPaintEvent *event) override;
};
