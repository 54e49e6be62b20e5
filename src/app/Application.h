#pragma once

#include <QApplication>
#include <functional>

class UserDialogs;

// The application object: the event boundary where a failed handler's error is shown.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Runs a handler; an AppError it raises ends it and is shown in the error box.
// Returns false when the handler failed.
bool runHandler(UserDialogs &dialogs, const std::function<void()> &handler);
