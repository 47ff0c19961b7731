// The tableau-file reader: any bytes as a .tableau file, which scripts outside
// the program write.
//
// Properties checked besides "no crash": a read gives either a tableau or
// faults, never both; every fault names a line of the text; a tableau that was
// read can be written, and what is written reads back to the same tableau.

#include "fuzz_support.h"

#include "tableau/tableau_file.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    using qm::fuzz::Require;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);

    const qm::TableauFileRead read = qm::ReadTableauText(text);
    Require(read.tableau.has_value() != !read.faults.empty(), "a tableau or faults, never both or neither");
    const size_t lines = std::max<size_t>(qm::SplitLines(text).size(), 1);
    for (const qm::TableauFileFault& fault : read.faults)
        Require(((fault.line >= 1 && static_cast<size_t>(fault.line) <= lines) ||
                 (fault.line == 0 && read.faults.size() == 1)) &&
                    !fault.text.empty(),
                "every fault names a line of the text, or the whole text is refused as too large");
    Require(read.faults.size() <= qm::kFaultsListed, "at most the first faults are listed");
    if (!read.tableau)
        return 0;

    Require(!qm::UnwritableTableauMessage(*read.tableau), "a tableau that was read can be written");
    const qm::TableauFileRead reread = qm::ReadTableauText(qm::TableauFileText(*read.tableau));
    Require(reread.tableau && *reread.tableau == *read.tableau, "a written tableau reads back the same");
    return 0;
}
