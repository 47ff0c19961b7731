/*
 * Tests WriteFileAtomically and ReadWholeFile against a real temporary folder. Each write must
 * replace the file's bytes exactly, or fail with a message built from the path and the errno. On
 * failure the folder must be left as it was, with no temporary file remaining.
 * SetAtomicWriteFaultHook installs one hook that every later write calls at each step;
 * FaultHookGuard clears it when the test ends. A hook returns 0 to let a step go ahead, or an
 * errno to make that step fail. Other tests check that stale temporary files are swept away and
 * that permission bits survive a replacement.
 */
#include "library/atomic_file.h"
#include "library/library_test_support.h"
#include "model/read_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <signal.h>
#include <unistd.h>

using namespace qm;
using namespace qm::testing;

namespace {

// The expected text must match the code's message byte for byte, for example Cannot create file
// "/t/x". followed by the strerror text of ENOENT.
std::string CannotCreate(const std::filesystem::path& path, int error)
{
    return "Cannot create file \"" + path.string() + "\". " + std::strerror(error);
}

// Removes the fault hook at the end of a test, whatever happens.
struct FaultHookGuard {
    // The hook is global, so a guard is needed to keep a fault set in one test from reaching the
    // writes of later tests.
    explicit FaultHookGuard(AtomicWriteFaultHook hook) { SetAtomicWriteFaultHook(std::move(hook)); }
    // Passing an empty hook clears it, and the destructor does this even when an ASSERT leaves the
    // test early.
    ~FaultHookGuard() { SetAtomicWriteFaultHook({}); }
};

} // namespace

TEST(AtomicFile, WritesTheBytesExactlyAndReplacesAnEarlierFile)
{
    TempFolder folder;
    const auto path = folder.path() / "x.constraint";
    // The explicit length keeps the embedded NUL, which a C-string constructor would stop at. CR
    // LF and byte 0xff must come back unchanged, with no translation of line ends.
    const std::string bytes("A\r\n\tB\r\n\0\xff\r\n", 11);
    // The earlier content is longer, so if the file were overwritten in place without truncating,
    // its leftover tail would show in the read below.
    WriteBytes(path, "an earlier, longer content that must not survive in part");

    EXPECT_EQ(WriteFileAtomically(path, bytes), std::nullopt);

    EXPECT_EQ(ReadBytes(path), bytes);
    // The target is the only name left in the folder, so no temporary file outlived the rename.
    EXPECT_EQ(AllNamesUnder(folder.path()), (std::set<std::string>{"x.constraint"}));
}

TEST(AtomicFile, WritesAnEmptyFile)
{
    TempFolder folder;
    const auto path = folder.path() / "empty.input";
    WriteBytes(path, "old");
    EXPECT_EQ(WriteFileAtomically(path, ""), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(path));
    // A zero-byte write still replaces "old" and leaves an existing file, not a missing one.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

// Folders that cannot take a file, even for root: a parent that is a regular
// file, a parent that does not exist, a target that is a folder, and a name
// longer than the file system allows.
TEST(AtomicFile, ReportsWhyAFileCannotBeCreatedAndChangesNothing)
{
    TempFolder folder;
    WriteBytes(folder.path() / "plain", "I am a file");
    std::filesystem::create_directory(folder.path() / "taken.output");
    WriteBytes(folder.path() / "taken.output" / "inside", "kept");

    struct Case {
        std::filesystem::path target;
        int error;
    };
    const Case cases[] = {
        {folder.path() / "plain" / "x.constraint", ENOTDIR},
        {folder.path() / "missing" / "x.constraint", ENOENT},
        {folder.path() / "taken.output", EISDIR},
        {folder.path() / (std::string(300, 'n') + ".input"), ENAMETOOLONG},
    };
    // Taking this snapshot once, before all four cases, means each failed attempt must neither
    // create nor remove anything.
    const std::set<std::string> before = AllNamesUnder(folder.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        EXPECT_EQ(WriteFileAtomically(c.target, "bytes\r\n"), CannotCreate(c.target, c.error));
        EXPECT_EQ(AllNamesUnder(folder.path()), before);
    }
    EXPECT_EQ(ReadBytes(folder.path() / "plain"), "I am a file");
    EXPECT_EQ(ReadBytes(folder.path() / "taken.output" / "inside"), "kept");
}

TEST(AtomicFile, AFailureAtAnyStepKeepsTheEarlierFileWhole)
{
    // Each step is paired with the errno that its hook will return, and the message must carry
    // that same errno.
    const std::pair<AtomicWriteStep, int> failures[] = {
        {AtomicWriteStep::CreateTemporary, EACCES},
        {AtomicWriteStep::Write, ENOSPC},
        {AtomicWriteStep::Sync, EIO},
        {AtomicWriteStep::Rename, EROFS},
    };
    for (const auto& [failingStep, error] : failures) {
        SCOPED_TRACE(std::strerror(error));
        for (bool earlierFile : {true, false}) {
            TempFolder folder;
            const auto path = folder.path() / "g.correspondence";
            if (earlierFile)
                WriteBytes(path, "1:2\r\n");
            const std::set<std::string> before = AllNamesUnder(folder.path());
            std::vector<AtomicWriteStep> reached;
            // The init-captures copy the structured bindings, because a lambda could not capture
            // those directly before C++20.
            FaultHookGuard guard([&, failingStep = failingStep, error = error](AtomicWriteStep step,
                                                                               const std::filesystem::path&) {
                reached.push_back(step);
                // Only the chosen step fails; every other step the hook is asked about gets 0 and
                // goes ahead.
                return step == failingStep ? error : 0;
            });

            EXPECT_EQ(WriteFileAtomically(path, "3:5\r\n-1:-1\r\n7:8\r\n"), CannotCreate(path, error));

            // The last step reached is the failing one, so the write stops at its first failure
            // and calls the hook for no later step.
            EXPECT_EQ(reached.back(), failingStep);
            EXPECT_EQ(AllNamesUnder(folder.path()), before) << "no temporary file may stay behind";
            if (earlierFile) {
                EXPECT_EQ(ReadBytes(path), "1:2\r\n");
            }
        }
    }
}

TEST(AtomicFile, TheHookSeesEveryStepOfASuccessfulWriteInOrder)
{
    TempFolder folder;
    std::vector<AtomicWriteStep> reached;
    FaultHookGuard guard([&](AtomicWriteStep step, const std::filesystem::path&) {
        reached.push_back(step);
        return 0;
    });
    EXPECT_EQ(WriteFileAtomically(folder.path() / "a.input", "abc"), std::nullopt);
    // A successful write calls the hook exactly once per step, in this order.
    EXPECT_EQ(reached, (std::vector<AtomicWriteStep>{AtomicWriteStep::CreateTemporary, AtomicWriteStep::Write,
                                                     AtomicWriteStep::Sync, AtomicWriteStep::Rename}));
    EXPECT_EQ(ReadBytes(folder.path() / "a.input"), "abc");
}

TEST(AtomicFile, ReadsWholeFilesAndReportsWhyOneCannotBeOpened)
{
    TempFolder folder;
    // The file holds five bytes, including a NUL, and they must all be read.
    const std::string bytes("x\0y\r\n", 5);
    WriteBytes(folder.path() / "f", bytes);
    const FileBytes read = ReadWholeFile(folder.path() / "f");
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.bytes, bytes);

    const auto missing = folder.path() / "missing.input";
    const FileBytes notThere = ReadWholeFile(missing);
    EXPECT_FALSE(notThere.ok);
    EXPECT_EQ(notThere.message, "Cannot open file \"" + missing.string() + "\". " + std::strerror(ENOENT));

    // Opening a folder as a file gives the same message form, here carrying EISDIR.
    const FileBytes aFolder = ReadWholeFile(folder.path());
    EXPECT_FALSE(aFolder.ok);
    EXPECT_EQ(aFolder.message, "Cannot open file \"" + folder.path().string() + "\". " + std::strerror(EISDIR));
}

namespace {
// A process id that no running process has.
pid_t UnusedProcessId()
{
    // kill with signal 0 only checks the process. ESRCH means no process has that id; EPERM means
    // one exists, so such ids are passed over. The function returns 0 if no free id is found.
    for (pid_t pid = 4000000; pid > 1000; --pid)
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            return pid;
    return 0;
}
} // namespace

TEST(AtomicFile, ASaveRemovesTheTemporaryFilesOfInterruptedSavesAndNothingElse)
{
    TempFolder folder;
    const std::string dead = std::to_string(UnusedProcessId());
    const std::string running = std::to_string(::getppid()); // the parent runs for as long as this test
    // Names of the form .qm-<pid>-<n>-<n>.tmp are expected to be removed. This holds for a pid
    // that is gone and also for this process's own pid.
    const std::set<std::string> stale{".qm-" + dead + "-1-0.tmp", ".qm-" + dead + "-12-3.tmp",
                                      ".qm-" + std::to_string(::getpid()) + "-5-0.tmp"};
    // These names are kept: a live pid, a missing third field, a .tmpx suffix, no leading dot, or
    // a pid that is not a number.
    const std::set<std::string> others{
        ".qm-" + running + "-1-0.tmp", // another copy of the program saving at this moment
        ".qm-" + dead + "-1.tmp",      ".qm-" + dead + "-1-0.tmpx", "qm-" + dead + "-1-0.tmp",
        ".qm-x-1-0.tmp",               "notes.tmp",                 "kept.constraint",
    };
    for (const std::string& name : stale)
        WriteBytes(folder.path() / name, "half a save");
    for (const std::string& name : others)
        WriteBytes(folder.path() / name, "not ours");
    // A folder whose name fits the stale pattern is not a file, so the expected set below keeps
    // it.
    std::filesystem::create_directory(folder.path() / (".qm-" + dead + "-2-0.tmp")); // not a file

    EXPECT_EQ(WriteFileAtomically(folder.path() / "a.input", "abc"), std::nullopt);

    std::set<std::string> expected = others;
    expected.insert("a.input");
    expected.insert(".qm-" + dead + "-2-0.tmp");
    EXPECT_EQ(AllNamesUnder(folder.path()), expected);
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissionBits)
{
    TempFolder folder;
    const auto path = folder.path() / "x.constraint";
    // The same path is replaced under three modes. Each replacement must end with the mode that
    // was set just before it, not a default one.
    for (auto mode : {std::filesystem::perms(0600), std::filesystem::perms(0640), std::filesystem::perms(0755)}) {
        WriteBytes(path, "before");
        std::filesystem::permissions(path, mode);
        EXPECT_EQ(WriteFileAtomically(path, "after"), std::nullopt);
        EXPECT_EQ(ReadBytes(path), "after");
        EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
    }
}
