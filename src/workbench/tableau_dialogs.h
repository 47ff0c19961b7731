#pragma once
// What the tableau window's two dialogs of their own are handed through
// Services: the options of candidates generated from an input, and the
// factorial typology as a table to read and export.

#include "generate/generation_options.h"
#include "model/segment_table.h"

#include <string>
#include <vector>

namespace qm {

// The dialog of Generate Candidates: it starts from `options` and, while the
// user edits them, shows what they give for the input (PreviewGeneration
// with the input row and the segment table).
struct GenerationRequest {
    std::string inputRow;  // the input's grid row as typed
    std::string inputName; // as the window writes it, "/pat/"
    GenerationOptions options;
    const SegmentTable* segments = nullptr; // outlives the dialog
};

// The typology as the window shows it: a header row ("Language", one column
// per input, "Ranking"), one row per language, and the count under the table.
struct TypologyTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::string count; // "4 languages", or the sentence saying the search stopped
};

// The exports the typology's window offers.
enum class TypologyExport { TabDelimited, Csv };

} // namespace qm
