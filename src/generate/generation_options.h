#pragma once
// What the candidate generator may do to an input: the faithfulness
// operations (deletions, insertions, changes) and the prosody it builds
// (syllables, moras, feet). Plain data; the generator reads it, the command
// line and a dialog fill it.

#include "model/segment_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// A change of one segment symbol into another ("d>t").
struct SymbolChange {
    char from = 0;
    char to = 0;
    bool operator==(const SymbolChange&) const = default;
};

enum class CodaMoras { Moraic, NonMoraic, Both };
enum class FootHeads { Left, Right, Both };

struct GenerationOptions {
    int deletions = 0;               // up to this many input segments deleted
    int insertions = 0;              // up to this many segments inserted ...
    std::vector<char> insertSymbols; // ... each one of these symbols
    int changes = 0;                 // up to this many segments changed ...
    std::vector<SymbolChange> changePairs; // ... each by one of these pairs

    std::string nucleusFeature = "vocalic"; // a segment with + for it is a nucleus
    int maxOnset = 2;
    int maxCoda = 2;
    CodaMoras codaMoras = CodaMoras::Both;

    bool feet = false;
    bool unparsedSyllables = false; // syllables outside every foot
    FootHeads heads = FootHeads::Both;

    size_t limit = 5000; // candidates kept at most

    bool operator==(const GenerationOptions&) const = default;
};

// The largest limit taken: a tableau of that many candidates per input is
// already more than a person reads.
inline constexpr size_t kMaxGenerationLimit = 100000;
// The most operations of one kind asked for; more than a row can hold.
inline constexpr int kMaxOperations = 50;

// "?,@": single segment symbols separated by commas, each listed once.
// Nothing, with the reason left in *problem, when the text is not such a list.
std::optional<std::vector<char>> ParseSymbolList(std::string_view text, std::string* problem);
// "d>t,b>p": pairs of segment symbols separated by commas, each listed once.
std::optional<std::vector<SymbolChange>> ParseChangeList(std::string_view text, std::string* problem);

std::string SymbolListText(const std::vector<char>& symbols);
std::string ChangeListText(const std::vector<SymbolChange>& changes);

// Why the options cannot be used with the segment table, one sentence each;
// empty when they can.
std::vector<std::string> OptionProblems(const GenerationOptions& options, const SegmentTable& segments);

} // namespace qm
