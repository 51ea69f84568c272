/*
 * Moves whole files between memory and disk through the system calls of each platform, and turns
 * the error code of a failed call into the text the caller gets. Small owning wrappers close the
 * handle or descriptor when a function returns early. Writing is layered: one helper opens and
 * fills the file, writeWholeFile cleans up after it, and replaceFile adds a flushed temporary and
 * a rename on top. The error code has to be fetched right after the failing call, before another
 * system call can change it.
 */
#include "host/file_io.h"

#include "host/fs_path.h"
#include "host/os_error.h"

#include <QStringDecoder>

#include <algorithm>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace casevane::host {

namespace fs = std::filesystem;

namespace {

Status failure(const std::error_code& error) { return Status::failure(osErrorText(error)); }

#ifdef Q_OS_WIN

// Owns a Windows file handle and closes it at the end of the scope. Validity is tested against
// INVALID_HANDLE_VALUE because CreateFileW reports failure with that value, not with null.
class Handle {
public:
    explicit Handle(HANDLE h) : m_h(h) {}
    ~Handle() {
        if (valid()) ::CloseHandle(m_h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_h; }

private:
    HANDLE m_h;
};

#else

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    bool valid() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    // Closes now and reports a failed close (a late write error on some file systems).
    bool close() {
        const int fd = m_fd;
        // Cleared before the system call, so the destructor does not close the same number again;
        // by then it may belong to a file opened by another thread.
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

#endif

}  // namespace

Result<QByteArray> readWholeFile(const fs::path& path) {
    QByteArray data;
#ifdef Q_OS_WIN
    // Sharing read, write and delete lets other programs go on writing, renaming or deleting the
    // file while it is being read.
    Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return Result<QByteArray>::failure(osErrorText(lastOsError()));
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file.get(), &size) && size.QuadPart > 0) data.reserve(static_cast<qsizetype>(size.QuadPart));
    char buffer[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
            return Result<QByteArray>::failure(osErrorText(lastOsError()));
        }
        if (got == 0) break;
        data.append(buffer, static_cast<qsizetype>(got));
    }
#else
    Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) return Result<QByteArray>::failure(osErrorText(lastOsError()));
    struct stat info {};
    // The size only serves to reserve memory. The loop below reads until it gets zero bytes, so a
    // file that grows meanwhile, or one that reports size 0 but has contents, is still read to its
    // end.
    if (::fstat(file.get(), &info) == 0 && info.st_size > 0) data.reserve(static_cast<qsizetype>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the call before it read anything, so trying again loses no
            // bytes.
            if (errno == EINTR) continue;
            return Result<QByteArray>::failure(osErrorText(lastOsError()));
        }
        if (got == 0) break;
        data.append(buffer, static_cast<qsizetype>(got));
    }
#endif
    return data;
}

namespace {

// The write itself; `created` tells whether the file was opened (and so made, in
// CreateNew mode) before anything failed.
Status writeOpenedFile(const fs::path& path, const QByteArray& data, WriteMode mode, bool flushToDisk,
                       bool& created) {
    const char* bytes = data.constData();
    qsizetype left = data.size();
#ifdef Q_OS_WIN
    const DWORD disposition = mode == WriteMode::CreateNew ? CREATE_NEW : CREATE_ALWAYS;
    // Others may read or delete the file while it is being written, but may not open it for
    // writing.
    Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return failure(lastOsError());
    created = true;
    while (left > 0) {
        // WriteFile takes a 32-bit count, so the data goes out in pieces of at most 1 GiB: 2.5 GiB
        // is asked for as 1, 1 and 0.5 GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(file.get(), bytes, chunk, &written, nullptr)) return failure(lastOsError());
        bytes += written;
        left -= written;
    }
    if (flushToDisk && !::FlushFileBuffers(file.get())) return failure(lastOsError());
#else
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    // O_EXCL makes the existence check and the creation one step in the kernel: whatever is at the
    // path, even a dangling link, makes the open fail.
    flags |= mode == WriteMode::CreateNew ? O_EXCL : O_TRUNC;
    Fd file(::open(path.c_str(), flags, 0666));
    if (!file.valid()) return failure(lastOsError());
    created = true;
    while (left > 0) {
        const ssize_t written = ::write(file.get(), bytes, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return failure(lastOsError());
        }
        // A write may take fewer bytes than it was given. Of 100 bytes with 60 taken, the next
        // round starts at byte 60 with 40 left.
        bytes += written;
        left -= written;
    }
    if (flushToDisk && ::fsync(file.get()) != 0) return failure(lastOsError());
    // Closed by hand because the destructor would drop the error, and a write that failed late
    // would then pass for a success.
    if (!file.close()) return failure(lastOsError());
#endif
    return okStatus();
}

}  // namespace

Status writeWholeFile(const fs::path& path, const QByteArray& data, WriteMode mode, bool flushToDisk) {
    bool created = false;
    Status written = writeOpenedFile(path, data, mode, flushToDisk, created);
    // A new file that could not be written whole (a full disk part-way through a
    // large attachment) goes again: no half file is left under a name someone
    // may take for the real thing. A replaced file is the caller's to handle.
    if (!written && created && mode == WriteMode::CreateNew) {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    return written;
}

Status copyToNewFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (fs::copy_file(from, to, fs::copy_options::none, error)) return okStatus();
    // Whatever was already at the name is not ours to remove; a copy of our own
    // cut short (a full disk) is.
    if (error != std::errc::file_exists) {
        std::error_code ignored;
        fs::remove(to, ignored);
    }
    return failure(error);
}

Status createFolders(const fs::path& folder) {
    std::error_code error;
    // The return value is false for a folder that already exists, so success is judged by the
    // error code alone.
    fs::create_directories(folder, error);
    if (error) return failure(error);
    return okStatus();
}

Status renameReplacing(const fs::path& from, const fs::path& to) {
#ifdef Q_OS_WIN
    if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return failure(lastOsError());
    }
#else
    std::error_code error;
    fs::rename(from, to, error);
    if (error) return failure(error);
    // Make the rename itself durable: the new directory entry reaches the disk too.
    Fd folder(::open(to.parent_path().empty() ? "." : to.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result is left unchecked: the rename has already taken effect, and a folder that cannot
    // be flushed does not turn it into a failure.
    if (folder.valid()) ::fsync(folder.get());
#endif
    return okStatus();
}

Status replaceFile(const fs::path& path, const QByteArray& data) {
    fs::path temp = path;
    // The temporary must be in the target's own folder, since a rename cannot cross file systems.
    // "report.csv" is written as ".report.csv.casevane-tmp" first.
    temp.replace_filename(toFsPath(QStringLiteral(".") + fileNameOf(path) + QStringLiteral(".casevane-tmp")));
    Status done = writeWholeFile(temp, data, WriteMode::Replace, /*flushToDisk=*/true);
    if (done) done = renameReplacing(temp, path);
    // The target is untouched until the rename succeeds, so a failure in either step costs only
    // the temporary.
    if (!done) {
        std::error_code ignored;
        fs::remove(temp, ignored);
    }
    return done;
}

Result<QString> decodeUtf8(const QByteArray& bytes) {
    // The text goes back unchanged, so a leading byte-order mark stays part of it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The decoder does its work when its result is converted to QString here, so hasError() means
    // something only after this line. Being stateless, it also counts a character cut off at the
    // end of the bytes as an error.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return Result<QString>::failure(QString::fromUtf8(kInvalidUtf8Text));
    return text;
}

}  // namespace casevane::host
