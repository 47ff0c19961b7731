// The generate command written out, as the command line prints it and the
// tableau window keeps it above generated candidates: every option written,
// each value quoted so that a shell reads it back unchanged, and the value
// names the command reads.

#include "generate/generation_command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace qm {
namespace {

// What /bin/sh makes of the word: printf writes it back as the shell read it.
std::string AsTheShellReadsIt(const std::string& word)
{
    const std::string command = "printf '%s' " + word;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return "<no shell>";
    std::string out;
    char buffer[256];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        out.append(buffer, n);
    return out;
}

TEST(GenerationCommandLine, EveryValueIsQuotedSoThatAShellReadsItBackUnchanged)
{
    const struct {
        std::string value;
        std::string quoted;
    } cases[] = {
        {"kat", "kat"},
        {"d>t,b>p", "'d>t,b>p'"},
        {"?,@", "'?,@'"},
        {"kat  ", "'kat  '"},
        {" tab", "' tab'"},
        {"(.'{+pa};)", "'(.'\\''{+pa};)'"},
        {"''", "''\\'''\\'''"},
        {"$HOME `ls` *", "'$HOME `ls` *'"},
        {"", "''"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellQuoted(c.value), c.quoted);
        EXPECT_EQ(AsTheShellReadsIt(ShellQuoted(c.value)), c.value);
    }
    std::string everyByte; // every byte a grid row or a name on the line may hold
    for (char c = 32; c < 127; ++c)
        everyByte += c;
    EXPECT_EQ(AsTheShellReadsIt(ShellQuoted(everyByte)), everyByte);
}

TEST(GenerationCommandLine, WritesEveryOptionAndTheCommentsAboveTheCandidates)
{
    GenerationOptions options;
    EXPECT_EQ(GenerateCommandLine("kat  ", options),
              "quillmark-cli generate --input 'kat  ' --deletions 0 --insertions 0 --changes 0 --nucleus vocalic "
              "--onset 2 --coda 2 --coda-moras both --limit 5000");

    options.deletions = 1;
    options.insertSymbols = {'?', '@'};
    options.insertions = 2;
    options.changePairs = {{'d', 't'}};
    options.changes = 1;
    options.nucleusFeature = "syllabic";
    options.maxOnset = 1;
    options.maxCoda = 0;
    options.codaMoras = CodaMoras::NonMoraic;
    options.feet = true;
    options.unparsedSyllables = true;
    options.heads = FootHeads::Left;
    options.limit = 7;
    const std::string line = "quillmark-cli generate --input bad --segments 'my segments.txt' --deletions 1 "
                             "--insert '?,@' --insertions 2 --change 'd>t' --changes 1 --nucleus syllabic --onset 1 "
                             "--coda 0 --coda-moras nonmoraic --feet --unparsed --heads left --limit 7";
    EXPECT_EQ(GenerateCommandLine("bad", options, "my segments.txt"), line);
    EXPECT_EQ(GenerationComments("bad", options, {"One note.", "Another."}, "my segments.txt"),
              (std::vector<std::string>{"# " + line, "# One note.", "# Another."}));
}

// The names written are the names read, for every value.
TEST(GenerationCommandLine, TheValueNamesWrittenAreReadBackAsTheSameValues)
{
    const auto wordAfter = [](const std::string& line, const std::string& option) {
        const size_t at = line.find(option + " ");
        if (at == std::string::npos)
            return std::string();
        const size_t begin = at + option.size() + 1;
        return line.substr(begin, line.find(' ', begin) - begin);
    };
    GenerationOptions options;
    options.feet = true;
    for (CodaMoras moras : {CodaMoras::Moraic, CodaMoras::NonMoraic, CodaMoras::Both}) {
        options.codaMoras = moras;
        EXPECT_EQ(CodaMorasNamed(wordAfter(GenerateCommandLine("pa", options), "--coda-moras")), moras);
    }
    for (FootHeads heads : {FootHeads::Left, FootHeads::Right, FootHeads::Both}) {
        options.heads = heads;
        EXPECT_EQ(FootHeadsNamed(wordAfter(GenerateCommandLine("pa", options), "--heads")), heads);
    }
    EXPECT_EQ(CodaMorasNamed("Moraic"), std::nullopt);
    EXPECT_EQ(FootHeadsNamed(""), std::nullopt);
}

} // namespace
} // namespace qm
