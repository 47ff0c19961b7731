#include "library/atomic_file.h"

#include "model/text.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace qm {

namespace {

AtomicWriteFaultHook& FaultHook()
{
    static AtomicWriteFaultHook hook;
    return hook;
}

// 0 when the step may run; otherwise the errno the hook asks to fail with.
int InjectedFault(AtomicWriteStep step, const std::filesystem::path& target)
{
    const AtomicWriteFaultHook& hook = FaultHook();
    return hook ? hook(step, target) : 0;
}

std::string CannotCreate(const std::filesystem::path& path, int error)
{
    return FormatMessage(kCannotCreateFileFormat, {path.string(), std::strerror(error)});
}

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    const std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// A short name, so that a target name near the file system's length limit
// still gets a temporary file beside it: ".qm-<process id>-<count>-<attempt>.tmp".
std::filesystem::path TemporaryName(const std::filesystem::path& folder, unsigned attempt)
{
    static unsigned counter = 0;
    ++counter;
    return folder / (".qm-" + std::to_string(::getpid()) + "-" + std::to_string(counter) + "-" +
                     std::to_string(attempt) + ".tmp");
}

// Reads the digits at the front of the text, and moves past them.
std::optional<long long> TakeNumber(std::string_view& text)
{
    size_t digits = 0;
    while (digits < text.size() && digits < 18 && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0)
        return std::nullopt;
    const long long value = std::stoll(std::string(text.substr(0, digits)));
    text.remove_prefix(digits);
    return value;
}

bool TakeText(std::string_view& text, std::string_view expected)
{
    if (text.substr(0, expected.size()) != expected)
        return false;
    text.remove_prefix(expected.size());
    return true;
}

// The process id in a name of TemporaryName's form; nothing for any other name.
std::optional<long long> WriterOfTemporary(std::string_view name)
{
    if (!TakeText(name, ".qm-"))
        return std::nullopt;
    const std::optional<long long> pid = TakeNumber(name);
    if (!pid || !TakeText(name, "-") || !TakeNumber(name) || !TakeText(name, "-") || !TakeNumber(name) ||
        name != ".tmp")
        return std::nullopt;
    return pid;
}

// A temporary file is left from an interrupted save when the process that
// wrote it has ended. One of this process's own is stale too: this process
// saves one file at a time and removes its temporary file when a save fails.
bool IsStaleTemporary(const std::filesystem::path& name)
{
    const std::optional<long long> pid = WriterOfTemporary(name.string());
    if (!pid)
        return false;
    if (*pid == ::getpid())
        return true;
    return *pid > 0 && *pid <= INT32_MAX && ::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH;
}

// Removes the regular files of the folder left by interrupted saves of this
// program; nothing else is touched, and a failure here is no failure of the save.
void RemoveStaleTemporaries(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (const std::filesystem::directory_iterator end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (entry->symlink_status(ignored).type() == std::filesystem::file_type::regular &&
            IsStaleTemporary(entry->path().filename()))
            std::filesystem::remove(entry->path(), ignored);
    }
}

// A file that replaces another keeps the permission bits of the one it replaces.
void KeepPermissionsOf(const std::filesystem::path& target, int fd)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::fchmod(fd, info.st_mode & 07777);
}

// Opens a new temporary file in the folder; returns the descriptor or -1 with errno set.
int CreateTemporary(const std::filesystem::path& folder, std::filesystem::path& temporary)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(folder, attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes every byte, going on after short writes and interruptions; 0 or errno.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// Writes the temporary file completely and closes it; 0 or the first errno.
int FillTemporary(int fd, std::string_view bytes, const std::filesystem::path& target)
{
    const std::string_view firstHalf = bytes.substr(0, bytes.size() / 2);
    int error = WriteAll(fd, firstHalf);
    if (error == 0)
        error = InjectedFault(AtomicWriteStep::Write, target);
    if (error == 0)
        error = WriteAll(fd, bytes.substr(firstHalf.size()));
    if (error == 0)
        error = InjectedFault(AtomicWriteStep::Sync, target);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Makes the rename itself survive a power cut; a failure here loses nothing.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void SetAtomicWriteFaultHook(AtomicWriteFaultHook hook) { FaultHook() = std::move(hook); }

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path folder = FolderOf(path);
    if (const int fault = InjectedFault(AtomicWriteStep::CreateTemporary, path))
        return CannotCreate(path, fault);
    RemoveStaleTemporaries(folder);
    std::filesystem::path temporary;
    const int fd = CreateTemporary(folder, temporary);
    if (fd < 0)
        return CannotCreate(path, errno);
    KeepPermissionsOf(path, fd);

    int error = FillTemporary(fd, bytes, path);
    if (error == 0)
        error = InjectedFault(AtomicWriteStep::Rename, path);
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return CannotCreate(path, error);
    }
    SyncFolder(folder);
    return std::nullopt;
}

} // namespace qm
