#pragma once

#include <QString>
#include <stdexcept>

// A run-time failure that ends the current handler and is shown in the error box
// by the application's event dispatch ("Unable to write to %s", ...).
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }

    const QString &message() const { return m_message; }

    static AppError unableToWrite(const QString &path)
    {
        return AppError(QStringLiteral("Unable to write to %1").arg(path));
    }
    static AppError cannotCreate(const QString &path)
    {
        return AppError(QStringLiteral("Cannot create file %1").arg(path));
    }
    static AppError cannotOpen(const QString &path)
    {
        return AppError(QStringLiteral("Cannot open file %1").arg(path));
    }
    // A pipe, a device or a folder where a file of ours or a ROM was expected: never read.
    static AppError notRegularFile(const QString &path)
    {
        return AppError(QStringLiteral("%1 is not a regular file; it was not read.").arg(path));
    }

private:
    QString m_message;
};
