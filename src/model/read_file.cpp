#include "model/read_file.h"

#include "model/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qm {

namespace {

FileBytes Refused(const std::filesystem::path& path, const std::string& reason)
{
    FileBytes result;
    result.message = FormatMessage(kCannotOpenFileFormat, {path.string(), reason});
    return result;
}

// Pipes made by pipe() all live on one kernel-internal file system, which no
// FIFO in a folder is on: comparing with a pipe of our own tells them apart.
bool IsOpenPipe(const struct stat& info)
{
    if (!S_ISFIFO(info.st_mode))
        return false;
    int ends[2];
    if (::pipe(ends) != 0)
        return false;
    struct stat own {};
    const bool same = ::fstat(ends[0], &own) == 0 && own.st_dev == info.st_dev;
    ::close(ends[0]);
    ::close(ends[1]);
    return same;
}

// Empty when a file of this kind and size may be read; otherwise the reason.
std::string RefusalReason(const struct stat& info, AlsoAccept alsoAccept)
{
    if (S_ISDIR(info.st_mode))
        return std::strerror(EISDIR);
    const bool pipe = alsoAccept == AlsoAccept::OpenPipes && IsOpenPipe(info);
    if (!S_ISREG(info.st_mode) && !pipe)
        return kNotARegularFileReason;
    if (S_ISREG(info.st_mode) && static_cast<uintmax_t>(info.st_size) > kLargestFileRead)
        return kFileTooLargeReason;
    return {};
}

// Reads to the end, or to one byte past the limit; 0 or the errno of the failure.
int ReadAll(int fd, std::string& bytes)
{
    char buffer[65536];
    while (bytes.size() <= kLargestFileRead) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (count == 0)
            return 0;
        bytes.append(buffer, static_cast<size_t>(count));
    }
    return 0;
}

} // namespace

FileBytes ReadWholeFile(const std::filesystem::path& path, AlsoAccept alsoAccept)
{
    // The kind is looked at before opening, so that no FIFO or device is
    // opened at all, and again on what was opened, in case the name was
    // replaced in between. O_NONBLOCK keeps even that open from waiting.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return Refused(path, std::strerror(errno));
    if (std::string reason = RefusalReason(info, alsoAccept); !reason.empty())
        return Refused(path, reason);

    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Refused(path, std::strerror(errno));
    std::string reason;
    if (::fstat(fd, &info) != 0)
        reason = std::strerror(errno);
    else
        reason = RefusalReason(info, alsoAccept);
    // A pipe is read to its end: its writer is already running.
    if (reason.empty() && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        reason = std::strerror(errno);

    FileBytes result;
    if (reason.empty()) {
        if (const int error = ReadAll(fd, result.bytes))
            reason = std::strerror(error);
        else if (result.bytes.size() > kLargestFileRead)
            reason = kFileTooLargeReason; // a pipe, or a file that grew while read
    }
    ::close(fd);
    if (!reason.empty())
        return Refused(path, reason);
    result.ok = true;
    return result;
}

} // namespace qm
