/*
 * Generates, or only counts, the candidate output rows of an input row. Generate first rejects a
 * bad row or bad options, then refuses when the operations would make too many segment strings.
 * Otherwise each string goes to one Generator, which syllabifies it through SyllableFrame and
 * counts its candidates by moraic codas and feet. When building and still under the limit, it
 * writes those that fit with RowWriter. NucleusTable remembers per symbol whether it is a nucleus,
 * the Generator keeps footings by syllable count, and all counts saturate rather than wrap.
 */
#include "generate/candidate_generator.h"

#include "generate/footings.h"
#include "generate/saturating.h"
#include "generate/segment_strings.h"
#include "generate/syllabification.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace qm {

namespace {

// Cells a row takes besides its segments: ".", ";" and the head mora's "{",
// "+" and "}" of each syllable, "{" and "}" of each moraic coda segment, and
// "(", ")" and the head mark of each foot.
constexpr int kCellsPerSyllable = 5;
constexpr int kCellsPerMoraicCoda = 2;
constexpr int kCellsPerFoot = 3;
// The row width as an int, so the cell arithmetic below stays signed.
constexpr int kRowCells = static_cast<int>(kGeneratedRowCells);

// Cells a row needs for these counts; for example 4 segments in 2 syllables with 1 moraic coda and
// 1 foot need 4 + 10 + 2 + 3 = 19 cells.
int RowCells(int segments, int syllables, int moraicCodas, int feet)
{
    return segments + kCellsPerSyllable * syllables + kCellsPerMoraicCoda * moraicCodas + kCellsPerFoot * feet;
}

// Gives at most one problem: the checks run in order and only the first that fails is returned, so
// an over-long row is reported before a bad byte.
std::vector<std::string> InputRowProblems(std::string_view row, const std::vector<InputSegment>& segments)
{
    if (row.size() > kGeneratedRowCells)
        return {"The input row has more than 50 cells."};
    // Whether char is signed or not, every byte outside 32 to 126 fails here, bytes above 127
    // included.
    for (char c : row)
        if (c < 32 || c > 126)
            return {"The input row holds a byte other than the characters ! to ~ and blanks."};
    if (segments.empty())
        return {"The input row has no segment."};
    // Conversion numbers a row's segments from its first filled cell, and a
    // line's column from the first cell: they agree only when the two are one.
    if (row.front() == ' ')
        return {"The input row begins with an empty cell: start it in the first cell, so that the lines join its "
                "segments."};
    return {};
}

// Whether each symbol is a nucleus, looked up once per symbol.
class NucleusTable {
public:
    NucleusTable(const SegmentTable& segments, const std::string& feature) : segments_(segments), feature_(feature) {}

    bool IsNucleus(char symbol)
    {
        // The index goes through unsigned char so symbols above 127 give no negative index; an
        // empty optional marks a symbol not yet looked up.
        std::optional<bool>& known = known_[static_cast<unsigned char>(symbol)];
        if (!known) {
            // A symbol without the feature, or with a value other than 1, is no nucleus; any one
            // matching entry among its features makes it one.
            known = false;
            for (const Feature& item : segments_.Lookup(symbol))
                if (item.name == feature_ && item.value == 1)
                    known = true;
        }
        return *known;
    }

    // One flag per segment, in the string's order, as SyllableFrame takes them.
    std::vector<bool> Flags(const SegmentString& string)
    {
        std::vector<bool> flags;
        flags.reserve(string.segments.size());
        for (const OutputSegment& segment : string.segments)
            flags.push_back(IsNucleus(segment.symbol));
        return flags;
    }

private:
    const SegmentTable& segments_;
    const std::string& feature_;
    std::array<std::optional<bool>, 256> known_{};
};

// Writes a candidate's row and its lines.
class RowWriter {
public:
    explicit RowWriter(const SegmentString& string) : string_(string) {}

    GeneratedCandidate Write(const std::vector<Syllable>& syllables, const Footing& footing)
    {
        // Reset so that one writer serves every candidate of its string; the operation counts
        // belong to the string and are the same for all of them.
        candidate_ = {};
        candidate_.deletions = string_.deletions;
        candidate_.insertions = string_.insertions;
        candidate_.changes = string_.changes;
        MarkFeet(syllables.size(), footing);
        for (size_t s = 0; s < syllables.size(); ++s)
            WriteSyllable(s, syllables[s]);
        return std::move(candidate_);
    }

private:
    // Records per syllable whether a foot opens or closes there and its head mark: an apostrophe
    // for the head foot's head, a comma for other feet's heads, 0 for none. With no feet every
    // mark stays 0.
    void MarkFeet(size_t syllables, const Footing& footing)
    {
        opens_.assign(syllables, false);
        closes_.assign(syllables, false);
        marks_.assign(syllables, 0);
        for (size_t f = 0; f < footing.feet.size(); ++f) {
            const Foot& foot = footing.feet[f];
            opens_[static_cast<size_t>(foot.first)] = true;
            closes_[static_cast<size_t>(foot.last)] = true;
            marks_[static_cast<size_t>(foot.head)] = static_cast<int>(f) == footing.headFoot ? '\'' : ',';
        }
    }

    // For example onset 1 and coda 2, with 1 moraic coda, gives .C{+V}{C}C; with the head mark
    // after the dot and the foot brackets outside when set.
    void WriteSyllable(size_t s, const Syllable& syllable)
    {
        std::string& row = candidate_.row;
        if (opens_[s])
            row += '(';
        row += '.';
        if (marks_[s])
            row += marks_[s];
        for (int i = syllable.nucleus - syllable.onset; i < syllable.nucleus; ++i)
            WriteSegment(i);
        row += "{+";
        WriteSegment(syllable.nucleus);
        row += '}';
        // The first moraicCoda coda segments are moraic and get their own braces; the rest follow
        // bare.
        for (int k = 1; k <= syllable.coda; ++k) {
            const bool moraic = k <= syllable.moraicCoda;
            if (moraic)
                row += '{';
            WriteSegment(syllable.nucleus + k);
            if (moraic)
                row += '}';
        }
        row += ';';
        if (closes_[s])
            row += ')';
    }

    void WriteSegment(int index)
    {
        const OutputSegment& segment = string_.segments[static_cast<size_t>(index)];
        // The pair is recorded before the symbol is appended, so the output column is the
        // segment's own cell in the row.
        if (segment.inputColumn >= 0)
            candidate_.pairs.push_back({segment.inputColumn, static_cast<int32_t>(candidate_.row.size())});
        candidate_.row += segment.symbol;
    }

    const SegmentString& string_;
    GeneratedCandidate candidate_;
    std::vector<bool> opens_, closes_;
    std::vector<char> marks_;
};

class Generator {
public:
    // With `build` false only counts: no candidate is written.
    Generator(const GenerationOptions& options, const SegmentTable& segments, Generation& result, bool build)
        : options_(options), nuclei_(segments, options.nucleusFeature), result_(result), build_(build)
    {
    }

    // Counts the string's candidates and builds those that fit, up to the limit.
    void Take(const SegmentString& string)
    {
        // Every string is counted, even one that gives no candidate, because the notes report
        // these totals.
        ++result_.segmentStrings;
        const SyllableFrame frame(nuclei_.Flags(string), options_);
        if (!frame.Syllabifiable()) {
            ++result_.unsyllabifiable;
            return;
        }
        const int segments = static_cast<int>(string.segments.size());
        const int syllables = frame.Syllables();
        // Tests the shortest possible row: fewest moraic codas and fewest feet (one with feet on,
        // since CountFootingsByFeet gives no footing without a foot then).
        if (RowCells(segments, syllables, frame.FewestMoraicCodas(), FewestFeet()) > kRowCells) {
            // Even the shortest is too long: so is every candidate, and they need not be counted by length.
            const uint64_t all = SaturatingMultiply(frame.CountSyllabifications(), FootingTotalOf(syllables));
            result_.tooLong = SaturatingAdd(result_.tooLong, all);
            return;
        }
        // Count runs whatever build_ is, so the totals cover strings whose candidates are never
        // written.
        if (Count(frame, segments, syllables) > 0 && build_ && result_.candidates.size() < options_.limit)
            BuildFitting(string, frame);
    }

private:
    int FewestFeet() const { return options_.feet ? 1 : 0; }

    // The candidates of the string that fit a row, until the limit.
    void BuildFitting(const SegmentString& string, const SyllableFrame& frame)
    {
        const int segments = static_cast<int>(string.segments.size());
        const int syllables = frame.Syllables();
        // The cells left after segments, syllables and the fewest feet; each moraic coda takes 2,
        // so for example 6 segments in 3 syllables with feet leave 50 - 24 = 26 cells and allow at
        // most 13 moraic codas.
        const int spare = kRowCells - RowCells(segments, syllables, 0, FewestFeet());
        RowWriter writer(string);
        frame.ForEachSyllabification(spare / kCellsPerMoraicCoda, [&](const std::vector<Syllable>& parse, int moraic) {
            // With the moraic codas fixed, the feet that still fit at 3 cells each; footings with
            // more are skipped, not written.
            const int mostFeet = (kRowCells - RowCells(segments, syllables, moraic, 0)) / kCellsPerFoot;
            for (const Footing& footing : FootingsOf(syllables)) {
                if (static_cast<int>(footing.feet.size()) > mostFeet)
                    continue;
                // Returning false stops the walk over syllabifications once the limit is met.
                if (result_.candidates.size() >= options_.limit)
                    return false;
                result_.candidates.push_back(writer.Write(parse, footing));
            }
            return true;
        });
    }

    // Adds the string's candidates to the counts of those that fit and those
    // that do not; returns those that fit.
    uint64_t Count(const SyllableFrame& frame, int segments, int syllables)
    {
        // byMoraic[t] counts syllabifications with t moraic codas and byFeet[f] footings with f
        // feet; a row's length depends only on t and f, so each product goes whole to fitting or
        // to tooLong.
        const std::vector<uint64_t> byMoraic = frame.CountByMoraicCodas();
        const std::vector<uint64_t>& byFeet = FootingCountsOf(syllables);
        uint64_t fitting = 0, tooLong = 0;
        for (size_t t = 0; t < byMoraic.size(); ++t)
            for (size_t f = 0; f < byFeet.size(); ++f) {
                const uint64_t ways = SaturatingMultiply(byMoraic[t], byFeet[f]);
                const int cells = RowCells(segments, syllables, static_cast<int>(t), static_cast<int>(f));
                uint64_t& count = cells <= kRowCells ? fitting : tooLong;
                count = SaturatingAdd(count, ways);
            }
        result_.fitting = SaturatingAdd(result_.fitting, fitting);
        result_.tooLong = SaturatingAdd(result_.tooLong, tooLong);
        return fitting;
    }

    // The reference stays valid because std::map elements do not move when later keys are
    // inserted.
    const std::vector<uint64_t>& FootingCountsOf(int syllables)
    {
        auto found = footingCounts_.find(syllables);
        if (found == footingCounts_.end())
            found = footingCounts_.emplace(syllables, CountFootingsByFeet(syllables, options_)).first;
        return found->second;
    }

    uint64_t FootingTotalOf(int syllables)
    {
        uint64_t total = 0;
        for (uint64_t count : FootingCountsOf(syllables))
            total = SaturatingAdd(total, count);
        return total;
    }

    const std::vector<Footing>& FootingsOf(int syllables)
    {
        auto found = footings_.find(syllables);
        if (found == footings_.end())
            found = footings_.emplace(syllables, Footings(syllables, options_)).first;
        return found->second;
    }

    const GenerationOptions& options_;
    NucleusTable nuclei_;
    Generation& result_;
    const bool build_;
    // Both by the number of syllables: they depend on nothing else of a string.
    std::map<int, std::vector<Footing>> footings_;
    std::map<int, std::vector<uint64_t>> footingCounts_;
};

} // namespace

namespace {

Generation Generate(std::string_view inputRow, const GenerationOptions& options, const SegmentTable& segments,
                    bool build)
{
    Generation result;
    const std::vector<InputSegment> input = InputSegments(inputRow);
    // The row's problem and the options' problems are gathered together, so all are reported
    // before any counting.
    result.problems = InputRowProblems(inputRow, input);
    for (std::string& problem : OptionProblems(options, segments))
        result.problems.push_back(std::move(problem));
    if (!result.problems.empty())
        return result;
    // The strings are counted before they are listed, so an input that would make too many is
    // refused without walking them.
    const uint64_t strings = CountSegmentStrings(input, options);
    if (strings > kMaxSegmentStrings) {
        result.problems.push_back("These operations make " + CountText(strings) +
                                  " segment strings of the input; at most " + std::to_string(kMaxSegmentStrings) +
                                  " are examined. Ask for fewer deletions, insertions or changes.");
        return result;
    }
    Generator generator(options, segments, result, build);
    ForEachSegmentString(input, options, [&](const SegmentString& string) {
        generator.Take(string);
        return true; // the strings past the limit are still counted
    });
    return result;
}

// Takes limitReached from the caller because a count-only run builds no candidates, which
// Generation::LimitReached compares against.
std::vector<std::string> Notes(const Generation& generation, const GenerationOptions& options, bool limitReached)
{
    std::vector<std::string> notes;
    if (generation.tooLong > 0)
        notes.push_back(CountOf(generation.tooLong, "candidate") + " would not fit the 50 cells of a row: left out.");
    if (limitReached)
        notes.push_back("Generation stopped at the limit of " + CountOf(options.limit, "candidate") + "; " +
                        CountText(generation.fitting) + " fit in a row.");
    if (generation.unsyllabifiable > 0)
        notes.push_back(CountText(generation.unsyllabifiable) + " of " +
                        CountOf(generation.segmentStrings, "segment string") +
                        " without a syllabification (no nucleus, or more segments next to a nucleus than an onset "
                        "and a coda hold) gave no candidate.");
    return notes;
}

} // namespace

Generation GenerateCandidates(std::string_view inputRow, const GenerationOptions& options,
                              const SegmentTable& segments)
{
    return Generate(inputRow, options, segments, true);
}

Generation CountCandidates(std::string_view inputRow, const GenerationOptions& options, const SegmentTable& segments)
{
    return Generate(inputRow, options, segments, false);
}

std::string CountText(uint64_t count)
{
    // A count at kCountMax may have saturated, so it is shown as more than the value below it.
    return count == kCountMax ? "more than " + std::to_string(kCountMax - 1) : std::to_string(count);
}

std::string CountOf(uint64_t count, const std::string& noun)
{
    // The noun takes an s for every count but 1, including 0.
    return CountText(count) + " " + noun + (count == 1 ? "" : "s");
}

std::vector<std::string> GenerationNotes(const Generation& generation, const GenerationOptions& options)
{
    return Notes(generation, options, generation.LimitReached());
}

GenerationPreview PreviewGeneration(std::string_view inputRow, const GenerationOptions& options,
                                    const SegmentTable& segments)
{
    const Generation counted = CountCandidates(inputRow, options, segments);
    if (!counted.problems.empty())
        return {counted.problems, 0};
    GenerationPreview preview;
    // The kept candidates are those that fit, capped at the limit; for example 80 fitting with a
    // limit of 50 shows 50 candidates and the limit note, since 80 > 50.
    preview.candidates = std::min<uint64_t>(counted.fitting, options.limit);
    preview.lines = {CountOf(preview.candidates, "candidate") + "."};
    for (std::string& note : Notes(counted, options, counted.fitting > options.limit))
        preview.lines.push_back(std::move(note));
    return preview;
}

} // namespace qm
