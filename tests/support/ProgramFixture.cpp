#include "ProgramFixture.h"

#include "Fixtures.h"
#include "TestConfig.h"
#include "ui/mainwindow/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QLocale>

ProgramFixture::ProgramFixture()
{
    // Private per-user folders, so tests never touch the real ones.
    QDir(dir()).mkpath(QStringLiteral("xdg/cache"));
    QDir(dir()).mkpath(QStringLiteral("xdg/data"));
    QDir(dir()).mkpath(QStringLiteral("xdg/runtime"));
    qputenv("XDG_CACHE_HOME", (dir() + QStringLiteral("/xdg/cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (dir() + QStringLiteral("/xdg/data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (dir() + QStringLiteral("/xdg/runtime")).toLocal8Bit());
    // A fresh start follows the locale: the tests expect the designed Spanish unless they set
    // another.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The program folder holds the shipped language files, as the run command prepares it.
    for (const char *name : {"spanish.lgx", "english.lgx"})
        QFile::copy(
            QStringLiteral(PALVOREEN_DATA_DIR "/") + QLatin1String(name), dir() + u'/' + QLatin1String(name));
}

ProgramFixture::~ProgramFixture()
{
    m_program.reset();
    QDir::setCurrent(QDir::tempPath());
    // Undo any read-only marks a test left, so the folder can be removed.
    QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);
}

void ProgramFixture::setIni(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    Fixtures::writeFile(iniPath(), bytes);
}

QString ProgramFixture::makeFolder(const QString &name, const QStringList &files)
{
    const QString folder = dir() + u'/' + name;
    QDir().mkpath(folder);
    for (const QString &file : files)
        Fixtures::writeFile(folder + u'/' + file, QByteArray("x"));
    return folder;
}

bool ProgramFixture::start()
{
    QDir::setCurrent(currentFolder());
    m_program = std::make_unique<Program>(dialogs, dir());
    return m_program->create();
}

bool ProgramFixture::startMainWindow()
{
    QDir::setCurrent(currentFolder());
    m_program = std::make_unique<Program>(dialogs, dir());
    return m_program->createMainWindow();
}

MainWindow *ProgramFixture::mainWindow() const
{
    return m_program->mainWindow();
}

QByteArray ProgramFixture::iniBytes() const
{
    return Fixtures::readFile(iniPath());
}
