#pragma once
// The kinds of node the converters build besides features, by the names they
// carry in a representation's Nodes. Every other name is a feature.

#include <string_view>

namespace qm {

inline constexpr std::string_view kRootNode = "ROOT";
inline constexpr std::string_view kMoraNode = "MORA";
inline constexpr std::string_view kSyllableNode = "SYLLABLE";
inline constexpr std::string_view kFootNode = "FOOT";

// A mora, syllable or foot: its value says head (1) or non-head (0), not + or -.
inline bool IsProsodicNode(std::string_view name)
{
    return name == kMoraNode || name == kSyllableNode || name == kFootNode;
}

} // namespace qm
