#pragma once
// The one-line text file of a typed form and the correspondence file of a
// group's lines. Every line ends with CR LF.

#include "model/representation.h"
#include "model/text.h"

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The typed form's line (the grid's text) followed by CR LF.
std::string TextLineFileText(const std::string& gridText);

// One "input:output" line per entry, removed entries as -1:-1; no entries give no bytes.
std::string CorrespondenceFileText(const TPairs& corrCols);

// Appends the entries of a correspondence file's text. Lines that are blank
// after trimming are skipped. A side that is not an integer stops the read
// with the message '<text>' is not a valid integer value; the entries read
// before it stay appended.
std::optional<std::string> ReadCorrespondenceText(std::string_view text, TPairs& corrCols);

// Correspondence lines written on one line, as scripts give them: "0:0,1:1",
// each side an optional "-" and decimal digits within 32 bits, nothing else;
// an empty text is no lines. Nothing when the text is not of that form.
std::optional<TPairs> ParseCorrPairs(std::string_view list);

} // namespace qm
