#pragma once
// A small segment table and helpers for the converter tests.

#include "model/node_store.h"
#include "notation/converters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::notation_testing {

// t and a carry two features each, k one; every other symbol none.
inline SegmentTable SmallTable()
{
    return SegmentTable::FromText("t;1|consonantal,0|voice,\n"
                                  "a;0|consonantal,1|voice,\n"
                                  "k;1|consonantal,\n");
}

inline std::vector<TPair> Pairs(std::initializer_list<TPair> pairs) { return pairs; }

// The first n elements of a list.
template <typename T>
std::vector<T> Prefix(const std::vector<T>& list, size_t n)
{
    return std::vector<T>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(n, list.size())));
}

inline bool Contains(const TPairs& pairs, TPair pair)
{
    return std::find(pairs.begin(), pairs.end(), pair) != pairs.end();
}

inline std::vector<std::string> ErrorTexts(const ErrorList& errors)
{
    std::vector<std::string> texts;
    for (const FormError& error : errors)
        texts.push_back(error.text);
    return texts;
}

} // namespace qm::notation_testing

namespace qm {
inline std::ostream& operator<<(std::ostream& out, TPair pair)
{
    return out << "(" << pair.first << ", " << pair.second << ")";
}
inline std::ostream& operator<<(std::ostream& out, const TNode& node)
{
    return out << "{" << node.Name << ", " << node.Value << ", " << node.Id << "}";
}
inline std::ostream& operator<<(std::ostream& out, const TGTriple& g)
{
    return out << "{" << g.FromInput << ", " << g.RootId << ", " << g.TargetId << "}";
}
} // namespace qm
