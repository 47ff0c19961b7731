#include "notation/segment_alignment.h"

#include "notation/form.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace qm {

namespace {

// The value a segment gives the feature, or nothing when it leaves it out.
// A name listed twice counts with its first value, as a lookup lists it first.
const Feature* FindFeature(const std::vector<Feature>& features, const std::string& name)
{
    auto found = std::find_if(features.begin(), features.end(),
                              [&](const Feature& feature) { return feature.name == name; });
    return found == features.end() ? nullptr : &*found;
}

int DifferingFeatures(const std::vector<Feature>& a, const std::vector<Feature>& b)
{
    std::set<std::string> names;
    for (const Feature& feature : a)
        names.insert(feature.name);
    for (const Feature& feature : b)
        names.insert(feature.name);
    int differing = 0;
    for (const std::string& name : names) {
        const Feature* x = FindFeature(a, name);
        const Feature* y = FindFeature(b, name);
        if (!x || !y || x->value != y->value)
            ++differing;
    }
    return differing;
}

struct Segment {
    int column = 0;
    char symbol = 0;
    std::vector<Feature> features;
};

std::vector<Segment> SegmentsOfRow(std::string_view row, const SegmentTable& table)
{
    std::vector<Segment> segments;
    for (size_t i = 0; i < row.size(); ++i)
        if (!IsNotationCharacter(row[i]))
            segments.push_back({static_cast<int>(i), row[i], table.Lookup(row[i])});
    return segments;
}

int ChangeCostOf(const Segment& from, const Segment& to)
{
    if (from.symbol == to.symbol)
        return 0;
    return std::max(1, DifferingFeatures(from.features, to.features));
}

} // namespace

AlignmentCosts CostsOf(const SegmentTable& table)
{
    // No change can differ in more features than the table names.
    std::set<std::string> names;
    for (const std::string& line : table.Lines()) {
        const size_t semicolon = line.find(';');
        if (semicolon == std::string::npos)
            continue;
        for (const Feature& feature : ReadFeatureItems(std::string_view(line).substr(semicolon + 1)))
            names.insert(feature.name);
    }
    // A change costs at least 1, so 2 is the least that stays above it.
    return AlignmentCosts{std::max(2, static_cast<int>(names.size()) + 1)};
}

int ChangeCost(char from, char to, const SegmentTable& table)
{
    return ChangeCostOf(Segment{0, from, table.Lookup(from)}, Segment{0, to, table.Lookup(to)});
}

TPairs AlignSegments(std::string_view inputRow, std::string_view outputRow, const SegmentTable& table)
{
    const std::vector<Segment> in = SegmentsOfRow(inputRow, table);
    const std::vector<Segment> out = SegmentsOfRow(outputRow, table);
    const int unpaired = CostsOf(table).unpaired;
    const size_t n = in.size();
    const size_t m = out.size();

    // rest[i][j]: the least cost of aligning in[i..] with out[j..]. Filled from
    // the right end, so that the walk below can go from the left and take a
    // pair at the first place where pairing costs no more than leaving out.
    std::vector<std::vector<int>> rest(n + 1, std::vector<int>(m + 1, 0));
    std::vector<std::vector<int>> change(n, std::vector<int>(m, 0));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < m; ++j)
            change[i][j] = ChangeCostOf(in[i], out[j]);
    for (size_t i = n + 1; i-- > 0;) {
        for (size_t j = m + 1; j-- > 0;) {
            if (i == n && j == m)
                continue;
            int best = std::numeric_limits<int>::max();
            if (i < n && j < m)
                best = std::min(best, change[i][j] + rest[i + 1][j + 1]);
            if (i < n)
                best = std::min(best, unpaired + rest[i + 1][j]);
            if (j < m)
                best = std::min(best, unpaired + rest[i][j + 1]);
            rest[i][j] = best;
        }
    }

    TPairs lines;
    size_t i = 0;
    size_t j = 0;
    while (i < n && j < m) {
        if (change[i][j] + rest[i + 1][j + 1] == rest[i][j]) {
            lines.push_back(TPair{in[i].column, out[j].column});
            ++i;
            ++j;
        } else if (unpaired + rest[i + 1][j] == rest[i][j]) {
            ++i; // the input segment is deleted
        } else {
            ++j; // the output segment is inserted
        }
    }
    return lines;
}

} // namespace qm
