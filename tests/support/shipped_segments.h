#pragma once
// The segment table and IPA symbols the program ships, read once for all the
// tests of a program. A table that cannot be read stops the tests with an
// exception: an empty table would make every conversion fail for the wrong reason.

#include "model/ipa_symbols.h"
#include "model/segment_table.h"

#include <optional>
#include <stdexcept>

namespace qm::testing {

inline const SegmentTable& ShippedSegments()
{
    static const SegmentTable table = [] {
        std::optional<SegmentTable> loaded = LoadSegmentTable(QM_SOURCE_DIR "/data");
        if (!loaded)
            throw std::runtime_error("data/segments.txt cannot be read");
        return *loaded;
    }();
    return table;
}

inline const IpaSymbols& ShippedIpaSymbols()
{
    static const IpaSymbols symbols = [] {
        std::optional<IpaSymbols> loaded = LoadIpaSymbols(QM_SOURCE_DIR "/data");
        if (!loaded)
            throw std::runtime_error("the IPA symbols in data/ cannot be read");
        return *loaded;
    }();
    return symbols;
}

} // namespace qm::testing
