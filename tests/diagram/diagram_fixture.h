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
#include "model/node_values.h"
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

// Textbook constraints built by hand as a user builds them in the tree, with
// open values and absent parts.
struct NamedConstraint {
    const char* name;
    TRepresentation rep;
};

inline std::vector<NamedConstraint> TextbookConstraints()
{
    const int32_t any = kAnyValue;
    const int32_t alpha = ValueOfVariable({0, false});
    const int32_t minusAlpha = ValueOfVariable({0, true});
    std::vector<NamedConstraint> list;
    TRepresentation noCoda;
    noCoda.Nodes = {TNode{"SYLLABLE", any, 1}, TNode{"ROOT", 0, 2}, TNode{"consonantal", 1, 3}};
    noCoda.DomRs = {{1, 2}};
    noCoda.iDomRs = {{2, 3}};
    noCoda.Absent.Nodes = {TNode{"ROOT", 0, 6}};
    noCoda.Absent.DomRs = {{1, 6}};
    noCoda.Absent.iPrecRs = {{2, 6}};
    list.push_back({"NoCoda", noCoda});

    TRepresentation onset;
    onset.Nodes = {TNode{"SYLLABLE", any, 1}, TNode{"ROOT", 0, 2}, TNode{"vocalic", 1, 3}};
    onset.DomRs = {{1, 2}};
    onset.iDomRs = {{2, 3}};
    onset.Absent.Nodes = {TNode{"ROOT", 0, 6}};
    onset.Absent.DomRs = {{1, 6}};
    onset.Absent.iPrecRs = {{6, 2}};
    list.push_back({"ONSET", onset});

    TRepresentation ftBin;
    ftBin.Nodes = {TNode{"FOOT", any, 1}, TNode{"MORA", any, 2}};
    ftBin.DomRs = {{1, 2}};
    ftBin.Absent.Nodes = {TNode{"MORA", any, 6}};
    ftBin.Absent.DomRs = {{1, 6}};
    list.push_back({"FtBin", ftBin});

    TRepresentation agree;
    agree.Nodes = {TNode{"ROOT", 0, 1}, TNode{"ROOT", 0, 2}, TNode{"voice", alpha, 3},
                   TNode{"sonorant", 0, 4}, TNode{"voice", minusAlpha, 5}, TNode{"sonorant", 0, 6}};
    agree.iPrecRs = {{1, 2}};
    agree.iDomRs = {{1, 3}, {1, 4}, {2, 5}, {2, 6}};
    list.push_back({"AGREE(voice)", agree});

    TRepresentation ident;
    ident.Nodes = {TNode{"ROOT", 0, 1}, TNode{"voice", alpha, 2}, TNode{"voice", minusAlpha, 3}};
    ident.iDomRs = {{1, 2}};
    ident.GRs = {TGTriple{false, 1, 3}};
    list.push_back({"IDENT(voice)", ident});

    TRepresentation depV;
    depV.Nodes = {TNode{"I", 0, 1}, TNode{"ROOT", 0, 2}, TNode{"consonantal", 0, 3}};
    depV.KRs = {{1, 2}};
    depV.iDomRs = {{2, 3}};
    list.push_back({"DEP-V", depV});

    // MAX restricted to consonants: an input ROOT whose partner is an O.
    TRepresentation maxC;
    maxC.Nodes = {TNode{"ROOT", 0, 1}, TNode{"consonantal", 1, 2}, TNode{"O", 0, 3}};
    maxC.iDomRs = {{1, 2}};
    maxC.KRs = {{1, 3}};
    list.push_back({"MAX-C", maxC});
    return list;
}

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
