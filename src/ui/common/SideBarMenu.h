#pragma once

#include <QMenu>

// A drop-down menu with a vertical side bar carrying the product name.
class SideBarMenu : public QMenu
{
    Q_OBJECT

public:
    explicit SideBarMenu(const QString &title, QWidget *parent = nullptr);

    static constexpr int BarWidth = 18;

protected:
    void paintEvent(QPaintEvent *event) override;
};
