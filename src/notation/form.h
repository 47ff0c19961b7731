#pragma once
// The characters of a form and the balance check that runs before any
// conversion. Findings are collected in an error list, in the order raised;
// the window shows that list above the form's representation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// One finding of a check or a converter.
struct FormError {
    std::string text;
    bool warning = false;
    bool operator==(const FormError&) const = default;
};
using ErrorList = std::vector<FormError>;

inline constexpr const char* kUnbalancedMora = "Unbalanced MORA boundaries { }";
inline constexpr const char* kUnbalancedSyllable = "Unbalanced SYLLABLE boundaries . ;";
inline constexpr const char* kUnbalancedFoot = "Unbalanced FOOT boundaries ( )";
inline constexpr const char* kRemoveSpaces = "Remove spaces between symbols";
inline constexpr const char* kTooManyErrors = "Too many errors; input processing stopped";

// How many times the character occurs in the text.
int countx(std::string_view text, char c);

// Blank, "+", ",", ";", ".", "(", ")", "{", "}" and "'": they never become
// nodes. Every other byte is a segment symbol.
bool IsNotationCharacter(char c);

// The 1-based positions of the segment symbols of a form, left to right.
std::vector<int32_t> SegmentPositions(std::string_view form);

// Compares the counts of the openings and closings of each level and warns
// about blanks. Returns the number of errors raised (warnings not counted).
int CheckRepForErrors(std::string_view form, ErrorList& errors);

} // namespace qm
