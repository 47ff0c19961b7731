// The LaTeX export pasted into a document and compiled by XeLaTeX and by
// LuaLaTeX with fontspec and Doulos SIL: it compiles, and the PDF's text
// (pdftotext) gives back every name, every input and every candidate's
// transcription, each character as itself, even those that are LaTeX's
// special characters, the usual TeX ligatures' pairs, IPA and a control
// character (printed as its escape, \x1b).

#include "tableau_fixture.h"

#include "tableau/exports.h"
#include "tableau/ranking.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace qm {
namespace {

using testing::TempFolder;

// An engine that find_program could not find is "…-NOTFOUND".
bool Found(const std::string& program)
{
    return !program.empty() && program.find("NOTFOUND") == std::string::npos;
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A document as a user would write it around a pasted export: text before
// and after, the packages the export's comment names.
std::string Document(const std::string& tableau)
{
    return "\\documentclass{article}\n"
           "\\usepackage[paperwidth=70cm,paperheight=30cm,margin=1cm]{geometry}\n"
           "\\usepackage{fontspec}\n\\setmainfont{Doulos SIL}\n"
           "\\usepackage[table]{xcolor}\n\\usepackage{arydshln}\n\\usepackage{pifont}\n"
           "\\begin{document}\nThe tableau:\n\n" +
           tableau + "\nAfter the tableau.\n\\end{document}\n";
}

// The PDF's text, or nothing when the engine or pdftotext failed.
std::optional<std::string> CompiledText(const std::string& engine, const std::filesystem::path& folder,
                                        const std::string& document)
{
    const std::filesystem::path source = folder / "paper.tex";
    std::ofstream(source, std::ios::binary) << document;
    const std::string compile = "cd '" + folder.string() + "' && '" + engine +
                                "' -interaction=nonstopmode -halt-on-error paper.tex >compile.log 2>&1";
    if (std::system(compile.c_str()) != 0) {
        ADD_FAILURE() << engine << " failed:\n" << ReadText(folder / "paper.log");
        return std::nullopt;
    }
    const std::string extract = "'" + std::string(QM_PDFTOTEXT) + "' -enc UTF-8 '" + (folder / "paper.pdf").string() +
                                "' '" + (folder / "paper.txt").string() + "'";
    if (std::system(extract.c_str()) != 0) {
        ADD_FAILURE() << "pdftotext failed";
        return std::nullopt;
    }
    return ReadText(folder / "paper.txt");
}

// A control character in the PDF: the escape that every message uses.
std::string Printed(const std::string& text)
{
    std::string printed;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            printed += escape;
        } else {
            printed += c;
        }
    }
    return printed;
}

TEST(LatexExport, CompilesWithXeLatexAndLuaLatexAndThePdfGivesBackEveryNameAndForm)
{
    for (const char* program : {QM_XELATEX, QM_LUALATEX, QM_PDFTOTEXT})
        ASSERT_TRUE(Found(program)) << "scripts/setup.sh installs texlive-xetex, texlive-luatex and poppler-utils";
    TempFolder folder;
    const std::vector<std::string> names = {
        "Say \"hi\"", "it's", "back\\slash", "grave`x", "en--dash---em", "100%", "$5", "A&B", "Max_IO",
        "^up", "{braced}", "tilde~", "#hash", ",,low <<in>>", "*\xCA\x83\xC9\x99", "Ctl\x1b" "X"};
    const char* forms[] = {"O", "I", "t", "a", "p", "k", "O", "I", "t", "a", "p", "k", "O", "I", "t", "a"};
    for (size_t c = 0; c < names.size(); ++c)
        testing::SaveTypedConstraint(folder.path(), names[c], forms[c]);
    Tableau tableau;
    tableau.constraints = names;
    tableau.inputs = {{"pat", {{"(.'pa;.$@;)", {{0, 3}, {1, 4}}, 1}, {"pa\"t", {}, 0}, {"pa\\t", {}, 0},
                               {"pa--t", {}, 0}, {"pa_t~#", {}, 0}, {"pa`t", {}, 0}, {"pa\x1bt", {}, 0}}},
                      {"ta%", {{".ta;.'%a;", {{0, 1}, {1, 2}, {2, 6}}, 0}, {"ta", {{0, 0}, {1, 1}}, 0}}}};
    const Evaluation evaluation = EvaluateTableau(tableau, folder.path(), testing::ShippedSegments());
    ASSERT_TRUE(evaluation.Complete()) << evaluation.FailureLines(tableau).front();
    ExportOptions options;
    options.forms.symbols = &testing::ShippedIpaSymbols();
    options.strata = {0, 0, 0, 1, 1, 2, 3, 3, 3, 3, 4, 5, 5, 6, 7, 7};
    const ExportResult latex = ExportLatex(tableau, evaluation, options);
    ASSERT_TRUE(latex.Written());
    EXPECT_EQ(latex.text.find("\n\n"), std::string::npos) << "a blank line would start a paragraph";

    std::vector<std::string> expected;
    for (const std::string& name : names)
        expected.push_back(Printed(name));
    for (const TableauInput& input : tableau.inputs) {
        expected.push_back("/" + Printed(InputForm(input, options.forms)) + "/");
        for (const std::string& candidate : CandidateNames(input, options.forms))
            expected.push_back(Printed(candidate));
    }
    EXPECT_THAT(expected, ::testing::Contains("(\xCB\x88pa.t\xCD\xA1\xCA\x83\xC9\x99)")); // (ˈpa.t͡ʃə)
    EXPECT_THAT(expected, ::testing::Contains("pa\\x1bt"));

    for (const char* engine : {QM_XELATEX, QM_LUALATEX}) {
        const std::filesystem::path run = folder.path() / std::filesystem::path(engine).filename();
        std::filesystem::create_directories(run);
        const std::optional<std::string> text = CompiledText(engine, run, Document(latex.text));
        ASSERT_TRUE(text.has_value());
        for (const std::string& printed : expected)
            EXPECT_THAT(*text, ::testing::HasSubstr(printed)) << engine;
    }
}

} // namespace
} // namespace qm
