/*
 * Gives libzip a function source whose command() serves every request against one heap-allocated
 * State. libzip's read cycle (OPEN, READ, SEEK, TELL, CLOSE) uses the plain descriptor. Its write
 * cycle (BEGIN_WRITE, WRITE, SEEK_WRITE, TELL_WRITE, then COMMIT_WRITE or ROLLBACK_WRITE) goes
 * through the AtomicFile. Errors are stored in State.error for libzip to fetch with
 * ZIP_SOURCE_ERROR. FREE ends the source and deletes the State.
 */
#include "core/archive/ArchiveFileSource.h"

#include "core/common/AtomicFile.h"
#include "core/common/NativeNames.h"
#include "core/common/PosixIo.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace ArchiveFileSource {

namespace {

struct State
{
    // The path in the system's encoding, used by every system call here.
    QByteArray native;
    int fd = -1; // the archive as it is, while libzip reads it
    std::unique_ptr<AtomicFile> out; // the new archive, while libzip writes it
    // Initialised in create() and finished only in FREE; it holds the last failure for
    // ZIP_SOURCE_ERROR.
    zip_error_t error;
};

// Records the error for libzip and returns -1, the failure value of every command.
zip_int64_t failed(State &state, int zipError, int systemError)
{
    zip_error_set(&state.error, zipError, systemError);
    return -1;
}

zip_int64_t openForReading(State &state)
{
    // Not blocking, so a pipe in the archive's place is refused rather than waited on.
    state.fd = PosixIo::openRetry(state.native.constData(), O_RDONLY | O_NONBLOCK);
    if (state.fd < 0)
        return failed(state, ZIP_ER_OPEN, errno);
    struct stat info;
    // The type is checked on the open descriptor, so it is the file actually opened that must be
    // regular.
    const bool stated = ::fstat(state.fd, &info) == 0;
    if (!stated || !S_ISREG(info.st_mode)) {
        // A directory reports EISDIR; any other non-regular file, such as a pipe or device,
        // reports EINVAL.
        const int error = !stated ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(state.fd);
        state.fd = -1;
        return failed(state, ZIP_ER_OPEN, error);
    }
    return 0;
}

zip_int64_t seekTo(State &state, int fd, void *data, zip_uint64_t length, int zipError)
{
    auto *args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &state.error);
    if (!args)
        return -1;
    if (::lseek(fd, off_t(args->offset), args->whence) < 0)
        return failed(state, zipError, errno);
    return 0;
}

zip_int64_t command(void *userData, void *data, zip_uint64_t length, zip_source_cmd_t cmd)
{
    auto &state = *static_cast<State *>(userData);
    switch (cmd) {
    case ZIP_SOURCE_STAT: {
        struct stat info;
        // Stats by path rather than descriptor, because libzip asks for this before it opens the
        // source.
        if (::stat(state.native.constData(), &info) != 0)
            return failed(state, ZIP_ER_READ, errno); // libzip takes ENOENT for a new archive
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(info.st_size);
        st->mtime = info.st_mtim.tv_sec;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN:
        return openForReading(state);
    case ZIP_SOURCE_READ: {
        // readFully keeps reading until length bytes or end of file, so a short count means the
        // end was reached.
        const ssize_t n = PosixIo::readFully(state.fd, static_cast<char *>(data), size_t(length));
        return n < 0 ? failed(state, ZIP_ER_READ, errno) : zip_int64_t(n);
    }
    case ZIP_SOURCE_SEEK:
        return seekTo(state, state.fd, data, length, ZIP_ER_SEEK);
    case ZIP_SOURCE_TELL: {
        const off_t at = ::lseek(state.fd, 0, SEEK_CUR);
        return at < 0 ? failed(state, ZIP_ER_TELL, errno) : zip_int64_t(at);
    }
    case ZIP_SOURCE_CLOSE:
        PosixIo::closeChecked(state.fd);
        state.fd = -1;
        return 0;
    case ZIP_SOURCE_BEGIN_WRITE:
        // The temporary file is made beside the archive; with Follow the file a link points to is
        // the one replaced.
        state.out = std::make_unique<AtomicFile>(
            state.native, AtomicFile::Sync::Deferred, AtomicFile::Links::Follow);
        if (!state.out->open()) {
            const int error = state.out->error();
            state.out.reset();
            return failed(state, ZIP_ER_TMPOPEN, error);
        }
        return 0;
    case ZIP_SOURCE_WRITE:
        // AtomicFile only reports success, so the whole length is returned as written.
        if (!state.out->write(static_cast<const char *>(data), qint64(length)))
            return failed(state, ZIP_ER_WRITE, state.out->error());
        return zip_int64_t(length);
    case ZIP_SOURCE_SEEK_WRITE: {
        auto *args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &state.error);
        if (!args)
            return -1;
        return state.out->seek(args->offset, args->whence) < 0
            ? failed(state, ZIP_ER_SEEK, state.out->error())
            : 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
        const qint64 at = state.out->position();
        return at < 0 ? failed(state, ZIP_ER_TELL, state.out->error()) : zip_int64_t(at);
    }
    case ZIP_SOURCE_COMMIT_WRITE: {
        const bool committed = state.out->commit();
        // The error is read before reset() destroys the object that holds it.
        const int error = state.out->error();
        state.out.reset();
        return committed ? 0 : failed(state, ZIP_ER_WRITE, error);
    }
    case ZIP_SOURCE_ROLLBACK_WRITE:
        state.out.reset(); // the temporary file goes with it
        return 0;
    case ZIP_SOURCE_REMOVE:
        // A file already gone counts as removed.
        if (::unlink(state.native.constData()) != 0 && errno != ENOENT)
            return failed(state, ZIP_ER_REMOVE, errno);
        return 0;
    case ZIP_SOURCE_ACCEPT_EMPTY:
        return 0; // an empty file is no archive
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&state.error, data, length);
    case ZIP_SOURCE_FREE:
        // FREE is libzip's last call; the State is deleted here, so no command may come after it.
        if (state.fd >= 0)
            ::close(state.fd);
        zip_error_fini(&state.error);
        delete &state;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Lists exactly the commands handled above; any other falls to the default case with
        // ZIP_ER_OPNOTSUPP.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
            ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE,
            ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, ZIP_SOURCE_ACCEPT_EMPTY, -1);
    default:
        return failed(state, ZIP_ER_OPNOTSUPP, 0);
    }
}

} // namespace

zip_source_t *create(const QString &path, zip_error_t *error)
{
    // The fields are path, no descriptor, no output file and an empty error.
    auto *state = new State{NativeNames::encode(path), -1, nullptr, {}};
    zip_error_init(&state->error);
    zip_source_t *source = zip_source_function_create(command, state, error);
    // With no source, FREE will never be called, so the State is released here; on success the
    // source owns it.
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
    }
    return source;
}

} // namespace ArchiveFileSource
