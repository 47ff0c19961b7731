// A save into a folder that cannot be written: the command reports the file it
// could not create, and every earlier file of that name stays as it was.

#include "workbench/library_workbench_fixture.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

using namespace qm;
using namespace qm::testing;
namespace fs = std::filesystem;

namespace {

// Makes the folder unwritable for this process: permission bits for a normal
// user; for root, whom permission bits do not stop, a read-only mount over it.
// Returns false when neither is possible here.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {}
    ~ReadOnlyFolder()
    {
        if (mounted_)
            std::system(("umount '" + folder_.string() + "'").c_str());
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    }

    // Keeps the folder's current files (copied onto the mount for root).
    bool Apply()
    {
        if (geteuid() != 0) {
            fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
            return true;
        }
        const fs::path keep = folder_.string() + ".kept";
        fs::rename(folder_, keep);
        fs::create_directory(folder_);
        if (std::system(("mount -t tmpfs -o size=4m tmpfs '" + folder_.string() + "' 2>/dev/null").c_str()) != 0) {
            fs::remove(folder_);
            fs::rename(keep, folder_);
            return false;
        }
        mounted_ = true;
        for (const auto& entry : fs::directory_iterator(keep))
            fs::copy(entry.path(), folder_ / entry.path().filename(), fs::copy_options::recursive);
        return std::system(("mount -o remount,ro '" + folder_.string() + "'").c_str()) == 0;
    }

private:
    fs::path folder_;
    bool mounted_ = false;
};

class ReadOnlySaveTest : public LibraryWorkbenchTest {};

TEST_F(ReadOnlySaveTest, SavingIntoAReadOnlyFolderKeepsTheEarlierFilesWhole)
{
    wb.ShowRepresentation(kTagConstraint, SampleRep());
    Type(wb.ConstraintGrid(), "pa");
    Answer("kept");
    wb.Run(Command::SaveConstraint);
    ASSERT_TRUE(services.messages.empty());
    const std::string treeBefore = ReadBytes(SaveFolder() / "kept.constraint");
    const std::string lineBefore = ReadBytes(SaveFolder() / "kept.constraintTxt");
    ASSERT_EQ(lineBefore, "pa\r\n");

    ReadOnlyFolder readOnly(SaveFolder());
    if (!readOnly.Apply())
        GTEST_SKIP() << "this machine cannot make a folder read-only for this process";

    wb.Run(Command::ClearConstraint);
    Type(wb.ConstraintGrid(), "changed");
    Answer("kept");
    wb.Run(Command::SaveConstraint);

    ASSERT_EQ(services.messages.size(), 1u);
    const std::string expectedStart = "Cannot create file \"" + (SaveFolder() / "kept.constraint").string() + "\". ";
    EXPECT_EQ(services.messages[0].substr(0, expectedStart.size()), expectedStart);
    EXPECT_GT(services.messages[0].size(), expectedStart.size()); // the system's reason follows
    EXPECT_EQ(ReadBytes(SaveFolder() / "kept.constraint"), treeBefore);
    EXPECT_EQ(ReadBytes(SaveFolder() / "kept.constraintTxt"), lineBefore);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(SaveFolder()))
        ++files;
    EXPECT_EQ(files, 2u); // no temporary file left behind
}

// The reason this process gets for making something in the folder.
std::string ReasonForMakingIn(const fs::path& folder)
{
    const fs::path attempt = folder / "attempt";
    if (::mkdir(attempt.c_str(), 0700) == 0) {
        ::rmdir(attempt.c_str());
        return "";
    }
    return std::strerror(errno);
}

TEST_F(ReadOnlySaveTest, AGroupSaveIntoAReadOnlySaveFolderGivesTheRealReason)
{
    ASSERT_FALSE(fs::exists(GroupFolder()));
    ReadOnlyFolder readOnly(SaveFolder());
    if (!readOnly.Apply())
        GTEST_SKIP() << "this machine cannot make a folder read-only for this process";
    const std::string reason = ReasonForMakingIn(SaveFolder());
    ASSERT_NE(reason, "");
    ASSERT_NE(reason, std::strerror(ENOENT));

    Answer("g");
    wb.Run(Command::SaveGroup);

    const fs::path first = GroupFolder() / "g.constraint";
    EXPECT_EQ(services.messages, std::vector<std::string>{"Cannot create file \"" + first.string() + "\". " + reason});
}

} // namespace
