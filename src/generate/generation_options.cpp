/*
 * Reads and writes the comma lists of symbols and changes that the options carry, and checks
 * filled-in GenerationOptions against a segment table. The parsers stop at the first bad item and
 * leave one reason in *problem. SymbolListText and ChangeListText write a list back in the form
 * the parsers read, so a parsed list written out parses to the same list. OptionProblems does not
 * stop at the first problem: it collects every one it finds, one sentence each.
 */
#include "generate/generation_options.h"

#include "notation/form.h"

#include <algorithm>

namespace qm {

namespace {

// A byte that a grid cell holds and that becomes a segment.
bool IsSegmentSymbol(char c) { return c >= 33 && c <= 126 && !IsNotationCharacter(c); }

// Wraps one symbol in double quotes for the messages, as in "d".
std::string Quoted(char c) { return std::string("\"") + c + "\""; }

// Every comma splits, so "" gives one empty item, "a,,b" gives three and "a," gives two. The
// parsers reject the empty items as no segment symbol, and a comma itself can never be listed.
std::vector<std::string_view> SplitAtCommas(std::string_view text)
{
    std::vector<std::string_view> items;
    size_t begin = 0;
    for (;;) {
        const size_t comma = text.find(',', begin);
        items.push_back(text.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin));
        if (comma == std::string_view::npos)
            return items;
        begin = comma + 1;
    }
}

// A symbol counts as in the table when it has at least one feature there.
bool HasFeatures(const SegmentTable& segments, char symbol) { return !segments.Lookup(symbol).empty(); }

// True when the symbol has a feature of that name with value 1.
bool HasPlus(const SegmentTable& segments, char symbol, const std::string& feature)
{
    for (const Feature& item : segments.Lookup(symbol))
        if (item.name == feature && item.value == 1)
            return true;
    return false;
}

// Scans every byte that can be a segment symbol, not only those of some input, so the answer
// depends on the table alone.
bool SomeSymbolHasPlus(const SegmentTable& segments, const std::string& feature)
{
    for (int c = 33; c <= 126; ++c)
        if (IsSegmentSymbol(static_cast<char>(c)) && HasPlus(segments, static_cast<char>(c), feature))
            return true;
    return false;
}

void CheckCount(std::vector<std::string>& problems, const char* what, int count)
{
    if (count < 0 || count > kMaxOperations)
        problems.push_back(std::string("The number of ") + what + " must be from 0 to " +
                           std::to_string(kMaxOperations) + ".");
}

} // namespace

// *problem is written only on failure, and then it must point to a string. The symbols keep the
// order listed: "?,@" gives {'?', '@'}, while "?,?" fails as listed twice.
std::optional<std::vector<char>> ParseSymbolList(std::string_view text, std::string* problem)
{
    std::vector<char> symbols;
    for (std::string_view item : SplitAtCommas(text)) {
        if (item.size() != 1 || !IsSegmentSymbol(item[0])) {
            *problem = "\"" + std::string(item) + "\" is not one segment symbol";
            return std::nullopt;
        }
        if (std::find(symbols.begin(), symbols.end(), item[0]) != symbols.end()) {
            *problem = Quoted(item[0]) + " is listed twice";
            return std::nullopt;
        }
        symbols.push_back(item[0]);
    }
    return symbols;
}

// Only equal pairs count as duplicates, so one symbol may have several targets: "d>t,d>b" is
// taken, and each d may then become t or b.
std::optional<std::vector<SymbolChange>> ParseChangeList(std::string_view text, std::string* problem)
{
    std::vector<SymbolChange> changes;
    for (std::string_view item : SplitAtCommas(text)) {
        // The middle byte is the arrow; ">" is also a segment symbol, so ">>d" changes it into d.
        if (item.size() != 3 || item[1] != '>' || !IsSegmentSymbol(item[0]) || !IsSegmentSymbol(item[2])) {
            *problem = "\"" + std::string(item) + "\" is not a change a>b of one segment symbol into another";
            return std::nullopt;
        }
        const SymbolChange change{item[0], item[2]};
        if (change.from == change.to) {
            *problem = "\"" + std::string(item) + "\" changes a symbol into itself";
            return std::nullopt;
        }
        if (std::find(changes.begin(), changes.end(), change) != changes.end()) {
            *problem = "\"" + std::string(item) + "\" is listed twice";
            return std::nullopt;
        }
        changes.push_back(change);
    }
    return changes;
}

// Gives an empty string for an empty list; otherwise {'?', '@'} gives "?,@".
std::string SymbolListText(const std::vector<char>& symbols)
{
    std::string text;
    for (char symbol : symbols) {
        if (!text.empty())
            text += ',';
        text += symbol;
    }
    return text;
}

std::string ChangeListText(const std::vector<SymbolChange>& changes)
{
    std::string text;
    for (const SymbolChange& change : changes) {
        if (!text.empty())
            text += ',';
        // Builds the three bytes from, '>' and to, so {'d','t'} gives "d>t".
        text += std::string{change.from, '>', change.to};
    }
    return text;
}

// Each rule is checked on its own, so one set of options can get several sentences. A change whose
// two symbols are both missing from the table gets one sentence for each.
std::vector<std::string> OptionProblems(const GenerationOptions& options, const SegmentTable& segments)
{
    std::vector<std::string> problems;
    CheckCount(problems, "deletions", options.deletions);
    CheckCount(problems, "insertions", options.insertions);
    CheckCount(problems, "changes", options.changes);
    if (options.insertions > 0 && options.insertSymbols.empty())
        problems.push_back("Insertions need the symbols to insert.");
    if (options.changes > 0 && options.changePairs.empty())
        problems.push_back("Changes need the pairs a>b to change by.");
    // A symbol without features would only give forms that nothing can count.
    for (char symbol : options.insertSymbols)
        if (!HasFeatures(segments, symbol))
            problems.push_back("The symbol " + Quoted(symbol) + " to insert is not in the segment table.");
    for (const SymbolChange& change : options.changePairs)
        for (char symbol : {change.from, change.to})
            if (!HasFeatures(segments, symbol))
                problems.push_back("The symbol " + Quoted(symbol) + " of the change " +
                                   ChangeListText({change}) + " is not in the segment table.");
    // Unless some segment symbol has value 1 for this feature, no segment could be a nucleus.
    if (options.nucleusFeature.empty() || !SomeSymbolHasPlus(segments, options.nucleusFeature))
        problems.push_back("No segment of the segment table has + for the nucleus feature \"" +
                           options.nucleusFeature + "\".");
    if (options.maxOnset < 0 || options.maxOnset > kMaxOperations || options.maxCoda < 0 ||
        options.maxCoda > kMaxOperations)
        problems.push_back("The longest onset and coda must be from 0 to " + std::to_string(kMaxOperations) +
                           " segments.");
    // limit is unsigned, so the lower bound rejects only 0.
    if (options.limit < 1 || options.limit > kMaxGenerationLimit)
        problems.push_back("The limit must be from 1 to " + std::to_string(kMaxGenerationLimit) + " candidates.");
    return problems;
}

} // namespace qm
