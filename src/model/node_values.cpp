/*
 * Maps open values to and from TNode::Value numbers and their text. Each variable takes two
 * adjacent numbers from kFirstVariable up: the even one for the letter, the odd one for its
 * negation. ReadOpenValueAtStart reads back what OpenValueText writes.
 */
#include "model/node_values.h"

namespace qm {

namespace {

constexpr int32_t kFirstVariable = INT32_MIN + 2;

// The two UTF-8 bytes of a Greek small letter from α (U+03B1) to ω (U+03C9).
std::string LetterText(int letter)
{
    // Two UTF-8 bytes are enough because every letter lies below U+0800; α gives 0xCE 0xB1.
    const int codePoint = 0x3B1 + letter;
    return {static_cast<char>(0xC0 | (codePoint >> 6)), static_cast<char>(0x80 | (codePoint & 0x3F))};
}

std::optional<int> LetterAtStart(std::string_view text)
{
    if (text.size() < 2)
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    const auto next = static_cast<unsigned char>(text[1]);
    if ((lead & 0xE0) != 0xC0 || (next & 0xC0) != 0x80)
        return std::nullopt;
    const int letter = (((lead & 0x1F) << 6) | (next & 0x3F)) - 0x3B1;
    if (letter < 0 || letter >= kVariableLetters)
        return std::nullopt;
    return letter;
}

} // namespace

int32_t ValueOfVariable(VariableValue variable)
{
    // Example: β (letter 1) negated is kFirstVariable + 2 + 1, that is kFirstVariable + 3.
    return kFirstVariable + 2 * variable.letter + (variable.negated ? 1 : 0);
}

std::optional<VariableValue> VariableOfValue(int32_t value)
{
    // The subtraction is done in 64 bits because a large int32 value minus kFirstVariable would
    // overflow 32 bits.
    const int64_t offset = static_cast<int64_t>(value) - kFirstVariable;
    if (offset < 0 || offset >= 2 * kVariableLetters)
        return std::nullopt;
    return VariableValue{static_cast<int>(offset / 2), offset % 2 == 1};
}

bool IsOpenValue(int32_t value) { return value == kAnyValue || VariableOfValue(value).has_value(); }

std::optional<std::string> OpenValueText(int32_t value)
{
    if (value == kAnyValue)
        return "*";
    if (auto variable = VariableOfValue(value))
        return (variable->negated ? "-" : "") + LetterText(variable->letter);
    return std::nullopt;
}

std::optional<ReadOpenValue> ReadOpenValueAtStart(std::string_view text)
{
    if (!text.empty() && text[0] == '*')
        return ReadOpenValue{kAnyValue, 1};
    const bool negated = !text.empty() && text[0] == '-';
    if (auto letter = LetterAtStart(text.substr(negated ? 1 : 0)))
        return ReadOpenValue{ValueOfVariable({*letter, negated}), negated ? 3u : 2u};
    return std::nullopt;
}

} // namespace qm
