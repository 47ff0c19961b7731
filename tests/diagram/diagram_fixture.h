#pragma once
// A candidate typed across whole grid rows with full prosody on both sides,
// converted by the program's own converters with the shipped segment table,
// for the diagram tests, the window tests and the benchmark.
//
// Input  (.'p{+a}{n};.t{i};)(.'k{+ui};.m{a};)(.'s{+ei}{l};)
// Output (.'p{+a};.d{i};)(.'k{+ui};.m{a};)(.'s{+ei}{l}{r};)
// n is deleted (an O placeholder), r inserted (an I placeholder), t becomes d.

#include "diagram/diagram_layout.h"
#include "model/node_store.h"
#include "model/ipa_symbols.h"
#include "model/segment_table.h"
#include "notation/converters.h"
#include "violations/violations.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace qm::testing {

inline const std::string kFullInput = "(.'p{+a}{n};.t{i};)(.'k{+ui};.m{a};)(.'s{+ei}{l};)";
inline const std::string kFullOutput = "(.'p{+a};.d{i};)(.'k{+ui};.m{a};)(.'s{+ei}{l}{r};)";

struct DiagramFixture {
    SegmentTable table;
    IpaSymbols symbols;
    TCandidate candidate;
    FormColumns input, output;
    TPairs corrCols;
    bool converted = false;

    DiagramFixture(const std::string& inputForm = kFullInput, const std::string& outputForm = kFullOutput)
        : input(ColumnsOfForm(inputForm)), output(ColumnsOfForm(outputForm))
    {
        table = LoadSegmentTable(QM_SOURCE_DIR "/data").value_or(SegmentTable{});
        symbols = LoadIpaSymbols(QM_SOURCE_DIR "/data").value_or(IpaSymbols{});
        corrCols = SegmentForSegment(inputForm, outputForm);
        FeatureLookup features(table);
        ConversionLog log;
        converted = ConvertInputForm(candidate, inputForm, features, log) &&
                    ConvertOutputForm(candidate, outputForm, corrCols, features, log) && log.messages.empty();
    }

    // Lines between the segments in order, leaving out an input n and an output r.
    static TPairs SegmentForSegment(const std::string& inputForm, const std::string& outputForm)
    {
        auto kept = [](const std::string& form, char dropped) {
            std::vector<int32_t> positions = SegmentPositions(form);
            std::erase_if(positions, [&](int32_t p) { return form[p - 1] == dropped; });
            return positions;
        };
        const std::vector<int32_t> in = kept(inputForm, 'n');
        const std::vector<int32_t> out = kept(outputForm, 'r');
        TPairs columns;
        for (size_t i = 0; i < std::min(in.size(), out.size()); ++i)
            columns.push_back({in[i] - 1, out[i] - 1});
        return columns;
    }

    TRepresentation GeneralConstraint(const std::string& form = "ma") const
    {
        FeatureLookup features(table);
        ConversionLog log;
        TRepresentation constraint;
        ConvertConstraintForm(constraint, form, features, log);
        return constraint;
    }

    // A voiced output segment whose input correspondent is voiceless.
    static TRepresentation IdentConstraint()
    {
        TRepresentation constraint;
        constraint.Nodes = {TNode{"ROOT", 0, 1}, TNode{"voice", 1, 2}, TNode{"voice", 0, 3}};
        constraint.iDomRs = {{1, 2}};
        constraint.DomRs = {{1, 2}};
        constraint.GRs = {TGTriple{false, 1, 3}};
        return constraint;
    }

    std::vector<TtRep> Loci(const TRepresentation& constraint) const
    {
        std::vector<TtRep> loci;
        FindViolationLoci(constraint, candidate, loci);
        return loci;
    }
};

// A stand-in for font metrics: 7 units per character (9 in bold), features
// smaller, so tests see labels of different widths and heights.
inline TextSize MeasureByCharacters(std::string_view text, LabelStyle style)
{
    double characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80 ? 1 : 0; // count UTF-8 lead bytes
    switch (style) {
    case LabelStyle::Segment: return {characters * 9, 16};
    case LabelStyle::ProsodyHead: return {characters * 9, 13};
    case LabelStyle::Feature: return {characters * 6, 10};
    default: return {characters * 7, 13};
    }
}

} // namespace qm::testing
