#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSizeF>

class QWidget;

// Windows laid out in fixed pixels for the designed font grow with the desktop's font: while it is
// in use, every placed control, its group and the window scale by how much more room the widest
// and tallest texts need, so that nothing is cut; with the designed font they keep their designed
// geometry. Controls placed by a layout are left to it.
class FontFit : public QObject
{
    Q_OBJECT

public:
    // Fits the window now and whenever it is shown or its font changes.
    static FontFit *install(QWidget *window);

    // How much wider and taller the texts of the placed controls under root need their places
    // to be than designed (at least 1 each way).
    static QSizeF scales(QWidget *root, const QHash<QWidget *, QRect> &designed);
    // The designed geometry of every placed control under root.
    static QHash<QWidget *, QRect> designedGeometry(QWidget *root);

    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FontFit(QWidget *window);

    QWidget *m_window;
    QSize m_designedSize;
    QHash<QWidget *, QRect> m_designed;
    bool m_fitting = false;
};
