// Reading a whole file: only what is a regular file, opened so that a FIFO or a
// device never blocks the program, and never more than the size limit.

#include "model/ipa_symbols.h"
#include "model/read_file.h"
#include "model/segment_table.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace qm;
namespace fs = std::filesystem;

namespace {

std::string CannotOpen(const fs::path& path, const std::string& reason)
{
    // The expected failure text is the quoted path followed by a reason.
    return "Cannot open file \"" + path.string() + "\". " + reason;
}

const std::string kNotRegular = "Not a regular file";
const std::string kTooLarge = "File too large (over 64 MiB)";
// This is the 64 MiB in kTooLarge: a file of exactly this size is read, and one byte more is
// refused.
constexpr uintmax_t kLimit = 64u * 1024 * 1024;

// A file of the given size that takes no room on the disk.
fs::path SparseFile(const fs::path& path, uintmax_t size)
{
    // Writing one byte creates the file, and resize_file then sets its length, filling it with
    // zero bytes.
    std::ofstream(path, std::ios::binary).put('x');
    fs::resize_file(path, size);
    return path;
}

} // namespace

TEST(ReadWholeFile, RefusesWhatIsNotARegularFileWithoutBlocking)
{
    qm::testing::TempFolder folder;
    const fs::path fifo = folder.path() / "fifo.constraint";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        std::string reason;
    };
    // The directory is reported with the system text for EISDIR, while the FIFO and the two
    // devices get kNotRegular.
    const Case cases[] = {
        {folder.path(), std::strerror(EISDIR)},
        {fifo, kNotRegular}, // nobody writes to it: opening it for reading would wait for ever
        {"/dev/zero", kNotRegular},
        {"/dev/null", kNotRegular},
    };
    for (const Case& c : cases) {
        const FileBytes read = ReadWholeFile(c.path);
        EXPECT_FALSE(read.ok) << c.path;
        EXPECT_EQ(read.message, CannotOpen(c.path, c.reason));
        // A failed read returns no bytes at all.
        EXPECT_EQ(read.bytes, "");
    }
}

TEST(ReadWholeFile, ReadsUpToTheSizeLimitAndRefusesMore)
{
    qm::testing::TempFolder folder;
    const FileBytes atLimit = ReadWholeFile(SparseFile(folder.path() / "limit.input", kLimit));
    EXPECT_TRUE(atLimit.ok) << atLimit.message;
    EXPECT_EQ(atLimit.bytes.size(), kLimit);

    for (uintmax_t size : {kLimit + 1, uintmax_t{1} << 40}) {
        // The same path is used for both sizes; SparseFile's ofstream truncates it before the new
        // size is set.
        const fs::path big = SparseFile(folder.path() / "big.input", size);
        const FileBytes read = ReadWholeFile(big);
        EXPECT_FALSE(read.ok) << size;
        EXPECT_EQ(read.message, CannotOpen(big, kTooLarge));
    }
}

// The two tables read beside the program at start-up: a folder, a FIFO (which
// would hang the start-up) or an oversized file in their place is no table.
TEST(StartUpTables, AFolderAFifoOrAnOversizedFileIsNoTable)
{
    struct Table {
        const char* fileName;
        // A lambda with no capture converts to this plain function pointer.
        bool (*loads)(const fs::path& folder);
        const char* goodText;
    };
    const Table tables[] = {
        {"segments.txt", [](const fs::path& f) { return LoadSegmentTable(f).has_value(); }, "t;1|voice,\n"},
        {"ipa-symbols.txt", [](const fs::path& f) { return LoadIpaSymbols(f).has_value(); }, "S;\xCA\x83\n"},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.fileName);
        qm::testing::TempFolder folder;
        const fs::path table = folder.path() / t.fileName;
        // The folder, the FIFO and the oversized file take the same path in turn, each removed
        // before the next. The good text at the end shows that each refusal came from the bad form
        // and not from the folder.
        fs::create_directory(table);
        EXPECT_FALSE(t.loads(folder.path())) << "a folder";
        fs::remove(table);
        ASSERT_EQ(::mkfifo(table.c_str(), 0600), 0);
        EXPECT_FALSE(t.loads(folder.path())) << "a FIFO";
        fs::remove(table);
        SparseFile(table, kLimit + 1);
        EXPECT_FALSE(t.loads(folder.path())) << "too large";
        fs::remove(table);
        std::ofstream(table, std::ios::binary) << t.goodText;
        EXPECT_TRUE(t.loads(folder.path()));
    }
    qm::testing::TempFolder folder;
    // A fresh folder holding both files checks that the loaded contents are right, not only that
    // the loads succeed.
    std::ofstream(folder.path() / "segments.txt", std::ios::binary) << "t;1|voice,\n";
    std::ofstream(folder.path() / "ipa-symbols.txt", std::ios::binary) << "S;\xCA\x83\n";
    EXPECT_EQ(LoadSegmentTable(folder.path())->Lookup('t'), (std::vector<Feature>{{"voice", 1}}));
    EXPECT_EQ(LoadIpaSymbols(folder.path())->Glyphs('S'), "\xCA\x83");
}

TEST(ReadWholeFile, AnOpenPipeIsReadOnlyWhereAskedForAndAFifoNever)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The write end is closed once the 7 bytes are written, so a read of the pipe reaches end of
    // input instead of waiting.
    ASSERT_EQ(::write(ends[1], "Nodes\r\n", 7), 7);
    ::close(ends[1]);
    // The anonymous pipe is reached through its /proc/self/fd entry, which lets ReadWholeFile take
    // it as a path.
    const fs::path pipe = "/proc/self/fd/" + std::to_string(ends[0]);
    EXPECT_EQ(ReadWholeFile(pipe).message, CannotOpen(pipe, kNotRegular));
    const FileBytes read = ReadWholeFile(pipe, AlsoAccept::OpenPipes);
    ::close(ends[0]);
    EXPECT_TRUE(read.ok) << read.message;
    EXPECT_EQ(read.bytes, "Nodes\r\n");

    qm::testing::TempFolder folder;
    const fs::path fifo = folder.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A named FIFO is refused even with OpenPipes, with the same message as without it.
    EXPECT_EQ(ReadWholeFile(fifo, AlsoAccept::OpenPipes).message, CannotOpen(fifo, kNotRegular));
}
