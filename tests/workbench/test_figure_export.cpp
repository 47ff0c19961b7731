// Exporting the diagram as a figure: the dialog asked through the services
// with its title, filter, folder and proposed name; the folder remembered for
// the next figure; the question about replacing asked of the name written;
// a failing write told as a warning, and nothing written after a Cancel.

#include "workbench/fake_services.h"
#include "workbench/figure_export.h"

#include "library/library_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using testing::FakeServices;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

struct FigureFolders {
    TempFolder root;
    PersonalFolders personal{root.path() / "Documents", root.path() / "home"};
    std::filesystem::path figures = root.path() / "figures";
    FigureFolders()
    {
        for (const auto& folder : {personal.documents, personal.home, figures})
            std::filesystem::create_directory(folder);
    }
};

// Writes the format's name into the file, as the front end writes the figure.
WriteFigure WriteTheWord(const std::string& word, std::vector<std::filesystem::path>* written)
{
    return [word, written](const std::filesystem::path& file) {
        written->push_back(file);
        WriteBytes(file, word);
        return true;
    };
}

TEST(FigureExport, TheDialogOfEachFormatProposesADiagramInTheFolderOfTheLastFigure)
{
    struct Case {
        FigureFormat format;
        const char* title;
        const char* filter;
        const char* extension;
    };
    const Case cases[] = {{FigureFormat::Svg, "Export as SVG", "SVG files|*.svg", ".svg"},
                          {FigureFormat::Pdf, "Export as PDF", "PDF files|*.pdf", ".pdf"}};
    for (const Case& c : cases) {
        FigureFolders folders;
        DiagramState state;
        FakeServices services;
        std::vector<std::filesystem::path> written;
        services.saveChoices = {std::nullopt, folders.figures / "fig", std::nullopt};
        for (int i = 0; i < 3; ++i)
            ExportFigure(state, services, c.format, folders.personal, WriteTheWord(c.title, &written));

        const std::string proposed = std::string("diagram") + c.extension;
        using Request = FakeServices::SaveRequest;
        EXPECT_EQ(services.saveRequests,
                  (std::vector<Request>{{c.title, c.filter, folders.personal.documents, proposed},  // Cancel
                                        {c.title, c.filter, folders.personal.documents, proposed},  // fig
                                        {c.title, c.filter, folders.figures, proposed}}))
            << c.title;
        // The name is given the format's extension; nothing is asked of a new file.
        EXPECT_EQ(written, std::vector<std::filesystem::path>{folders.figures / (std::string("fig") + c.extension)});
        EXPECT_EQ(ReadBytes(written.front()), c.title);
        EXPECT_TRUE(services.replaceQuestions.empty());
        EXPECT_TRUE(services.warnings.empty());
        EXPECT_TRUE(services.messages.empty());
    }
}

// The folder is remembered once chosen, even when the user then keeps the file that is there.
TEST(FigureExport, AFigureThatIsThereIsReplacedOnlyAfterReplace)
{
    FigureFolders folders;
    const std::filesystem::path figure = folders.figures / "fig.pdf";
    WriteBytes(figure, "precious");
    DiagramState state;
    FakeServices services;
    std::vector<std::filesystem::path> written;
    services.saveChoices = {folders.figures / "fig", figure};
    services.replaceAnswers = {false};

    ExportFigure(state, services, FigureFormat::Pdf, folders.personal, WriteTheWord("new", &written));
    EXPECT_EQ(ReadBytes(figure), "precious");
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(state.exportFolder, folders.figures);

    ExportFigure(state, services, FigureFormat::Pdf, folders.personal, WriteTheWord("new", &written));
    EXPECT_EQ(services.replaceQuestions,
              (std::vector<std::string>{"The file \"fig.pdf\" already exists. Replace it?",
                                        "The file \"fig.pdf\" already exists. Replace it?"}));
    EXPECT_EQ(written, std::vector<std::filesystem::path>{figure});
    EXPECT_EQ(ReadBytes(figure), "new");
}

TEST(FigureExport, AFigureThatCannotBeWrittenIsToldAsAWarning)
{
    FigureFolders folders;
    DiagramState state;
    FakeServices services;
    services.saveChoices = {folders.figures / "fig"};
    ExportFigure(state, services, FigureFormat::Svg, folders.personal,
                 [](const std::filesystem::path&) { return false; });
    const std::string path = (folders.figures / "fig.svg").string();
    EXPECT_EQ(services.warnings,
              (std::vector<FakeServices::Warning>{{"Export", "The diagram could not be written to " + path + "."}}));
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
} // namespace qm
