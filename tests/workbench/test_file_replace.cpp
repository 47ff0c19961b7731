// The question before a file is replaced: asked only when a file of the final
// name is there, with that name; Cancel means nothing may be written.

#include "workbench/fake_services.h"
#include "workbench/file_replace.h"

#include "library/library_test_support.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using testing::FakeServices;
using testing::TempFolder;

TEST(FileReplace, AFileThatIsThereIsReplacedOnlyAfterReplace)
{
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "precious.tableau";
    FakeServices services;
    EXPECT_TRUE(MayWriteFile(services, file));
    EXPECT_TRUE(services.replaceQuestions.empty());

    testing::WriteBytes(file, "kept");
    services.replaceAnswers = {false, true};
    EXPECT_FALSE(MayWriteFile(services, file));
    EXPECT_TRUE(MayWriteFile(services, file));
    EXPECT_EQ(services.replaceQuestions,
              (std::vector<std::string>{"The file \"precious.tableau\" already exists. Replace it?",
                                        "The file \"precious.tableau\" already exists. Replace it?"}));

    // A link that leads nowhere is a name in use as well; a control byte is shown escaped.
    const std::filesystem::path link = folder.path() / "odd\x1b[0m.csv";
    std::filesystem::create_symlink(folder.path() / "gone", link);
    services.replaceAnswers = {false};
    EXPECT_FALSE(MayWriteFile(services, link));
    EXPECT_EQ(services.replaceQuestions.back(), "The file \"odd\\x1b[0m.csv\" already exists. Replace it?");
}

// The name typed in a save dialog gets its extension after the dialog checked
// it: the question is asked of the name with the extension.
TEST(FileReplace, TheFinalNameWithItsExtensionIsChecked)
{
    TempFolder folder;
    testing::WriteBytes(folder.path() / "fig.svg", "<svg/>");
    FakeServices services;
    struct Case {
        std::string typed;
        bool answer;
        std::optional<std::filesystem::path> written;
        bool asked;
    };
    const Case cases[] = {
        {"fig", false, std::nullopt, true},
        {"fig", true, folder.path() / "fig.svg", true},
        {"fig.svg", false, std::nullopt, true},
        {"fig.SVG", true, folder.path() / "fig.SVG", false}, // no such file: the folder is case-sensitive
        {"new", false, folder.path() / "new.svg", false},
        {"fig.svg.txt", false, folder.path() / "fig.svg.txt.svg", false},
    };
    for (const Case& c : cases) {
        services.replaceQuestions.clear();
        services.replaceAnswers = {c.answer};
        EXPECT_EQ(FinalFileToWrite(services, folder.path() / c.typed, ".svg"), c.written) << c.typed;
        EXPECT_EQ(services.replaceQuestions.size(), c.asked ? 1u : 0u) << c.typed;
    }
    EXPECT_EQ(FinalFileToWrite(services, {}, ".svg"), std::nullopt);
}

} // namespace
} // namespace qm
