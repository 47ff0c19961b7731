#pragma once
// Values a constraint node can hold besides a number: any value ("*"), and the
// Greek-letter variables of agreement and identity constraints ("α", "-α").
// They are kept in TNode::Value as numbers no segment table or label writes in
// practice: the lowest 52 values of the 32-bit range.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

inline constexpr int32_t kAnyValue = INT32_MIN;

// α (U+03B1) to ω (U+03C9): 25 small letters, final sigma included.
inline constexpr int kVariableLetters = 25;

struct VariableValue {
    int letter = 0;       // 0 for α
    bool negated = false; // "-α": a value different from α's
    bool operator==(const VariableValue&) const = default;
};

int32_t ValueOfVariable(VariableValue variable);
std::optional<VariableValue> VariableOfValue(int32_t value);

// Any value or a variable: a node that does not ask for one fixed value.
bool IsOpenValue(int32_t value);

// "*", "α", "-α" and so on; nullopt for a plain number.
std::optional<std::string> OpenValueText(int32_t value);

// Reads "*", a Greek small letter or "-" and one from the start of the text;
// returns the value and the number of bytes read, nullopt when the text begins
// with none of them.
struct ReadOpenValue {
    int32_t value = 0;
    size_t length = 0;
};
std::optional<ReadOpenValue> ReadOpenValueAtStart(std::string_view text);

} // namespace qm
