// The raw descriptor loops: short reads at the end, writes larger than a pipe holds, errors.

#include "core/common/PosixIo.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class TestPosixIo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A pipe delivers at most what it holds at a time; the loops carry on until all is through.
    void writeLargerThanPipeReachesReader()
    {
        int fds[2];
        QCOMPARE(::pipe(fds), 0);
        QByteArray sent(1024 * 1024 + 17, '\0');
        for (qsizetype i = 0; i < sent.size(); ++i)
            sent[i] = char(i * 7);
        int writeError = -1;
        std::thread writer([&] {
            writeError = PosixIo::writeAll(fds[1], sent.constData(), size_t(sent.size()));
            ::close(fds[1]);
        });
        QByteArray head(1000, '\0');
        const ssize_t first = PosixIo::readFully(fds[0], head.data(), size_t(head.size()));
        QByteArray rest;
        const int readError = PosixIo::readAll(fds[0], rest);
        writer.join();
        ::close(fds[0]);
        QCOMPARE(writeError, 0);
        QCOMPARE(first, ssize_t(1000));
        QCOMPARE(readError, 0);
        QVERIFY(head + rest == sent);
    }

    // A read that wants more than is left gets the rest, then nothing.
    void readFullyIsShortOnlyAtTheEnd()
    {
        int fds[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        std::thread writer([&] {
            for (const char *part : {"abc", "defg", "h"}) {
                PosixIo::writeAll(fds[1], part, std::strlen(part));
                ::usleep(2000);
            }
            ::close(fds[1]);
        });
        char buffer[6];
        const ssize_t first = PosixIo::readFully(fds[0], buffer, sizeof buffer);
        QCOMPARE(QByteArray(buffer, 6), QByteArray("abcdef"));
        const ssize_t second = PosixIo::readFully(fds[0], buffer, sizeof buffer);
        const ssize_t third = PosixIo::readFully(fds[0], buffer, sizeof buffer);
        writer.join();
        ::close(fds[0]);
        QCOMPARE(first, ssize_t(6));
        QCOMPARE(second, ssize_t(2));
        QCOMPARE(QByteArray(buffer, 2), QByteArray("gh"));
        QCOMPARE(third, ssize_t(0));
    }

    // pwriteAll overwrites in place and leaves the file position alone.
    void pwriteAllWritesAtTheOffset()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("f")));
        const int fd = PosixIo::openRetry(path.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(PosixIo::writeAll(fd, "0123456789", 10), 0);
        QCOMPARE(PosixIo::pwriteAll(fd, "ab", 2, 3), 0);
        QCOMPARE(::lseek(fd, 0, SEEK_CUR), off_t(10));
        QCOMPARE(::lseek(fd, 0, SEEK_SET), off_t(0));
        QByteArray bytes;
        QCOMPARE(PosixIo::readAll(fd, bytes), 0);
        QCOMPARE(bytes, QByteArray("012ab56789"));
        QCOMPARE(PosixIo::closeChecked(fd), 0);
    }

    // Each function reports the system's error number.
    void errorsCarryTheErrorNumber()
    {
        QCOMPARE(PosixIo::writeAll(-1, "x", 1), EBADF);
        QCOMPARE(PosixIo::pwriteAll(-1, "x", 1, 0), EBADF);
        QCOMPARE(PosixIo::closeChecked(-1), EBADF);
        char c;
        errno = 0;
        QCOMPARE(PosixIo::readFully(-1, &c, 1), ssize_t(-1));
        QCOMPARE(errno, EBADF);
        QByteArray bytes;
        QCOMPARE(PosixIo::readAll(-1, bytes), EBADF);
        errno = 0;
        QCOMPARE(PosixIo::openRetry("/nonexistent-folder/x", O_RDONLY), -1);
        QCOMPARE(errno, ENOENT);
    }

    // Descriptors opened here do not leak into programs the process starts.
    void openRetryClosesOnExec()
    {
        const int fd = PosixIo::openRetry("/dev/null", O_RDONLY);
        QVERIFY(fd >= 0);
        QVERIFY(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
        QCOMPARE(PosixIo::closeChecked(fd), 0);
    }
};

QTEST_GUILESS_MAIN(TestPosixIo)
#include "tst_posixio.moc"
