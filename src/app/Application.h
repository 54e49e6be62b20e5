#pragma once

#include <QApplication>

// The application object: the event boundary where a failed handler's error is shown.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
