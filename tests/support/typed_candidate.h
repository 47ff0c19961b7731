#pragma once
// Candidates from typed forms, converted with the shipped segment table, for
// tests that check marks a phonologist can read off the forms.

#include "model/segment_table.h"
#include "notation/converters.h"
#include "support/shipped_segments.h"

#include <stdexcept>
#include <string>

namespace qm::testing {

inline bool IsNotationCharacter(char c) { return std::string(" +,;.(){}'").find(c) != std::string::npos; }

// Lines between the n-th segment symbol of the input and the n-th of the
// output, as the one-to-one pairing draws them.
inline TPairs OneToOneLines(const std::string& input, const std::string& output)
{
    TPairs lines;
    size_t i = 0, o = 0;
    while (i < input.size() && o < output.size()) {
        if (IsNotationCharacter(input[i]))
            ++i;
        else if (IsNotationCharacter(output[o]))
            ++o;
        else
            lines.push_back(TPair{static_cast<int32_t>(i++), static_cast<int32_t>(o++)});
    }
    return lines;
}

// Input and output converted as "Input and output" does, forms typed from the first column.
inline TCandidate TypedCandidate(const std::string& input, const std::string& output, const TPairs& lines)
{
    TCandidate candidate;
    FeatureLookup features(ShippedSegments());
    ConversionLog log;
    if (!ConvertInputForm(candidate, input, features, log) ||
        !ConvertOutputForm(candidate, output, lines, features, log) || !log.messages.empty())
        throw std::runtime_error("forms do not convert: " + input + " -> " + output);
    return candidate;
}

inline TCandidate TypedCandidate(const std::string& input, const std::string& output)
{
    return TypedCandidate(input, output, OneToOneLines(input, output));
}

} // namespace qm::testing
