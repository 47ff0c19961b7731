#pragma once
// The violation list: one numbered item per locus, with the locus's bound
// nodes and relations below it. Display only; nothing reads it back.

#include "trees/tree_model.h"
#include "violations/working_rep.h"

#include <string>
#include <vector>

namespace qm {

// Headings under a locus item; the expand and collapse commands find them by these texts.
inline constexpr const char* kLocusHeadingNodes = "Nodes";
inline constexpr const char* kLocusHeadingAnyPrec = "PrecRs";
inline constexpr const char* kLocusHeadingPrec = "iPrecRs";
inline constexpr const char* kLocusHeadingAnyDom = "DomRs";
inline constexpr const char* kLocusHeadingDom = "iDomRs";
inline constexpr const char* kLocusHeadingK = "KRs";
inline constexpr const char* kLocusHeadingG = "G";

// The list shows no pictures: the front end draws none for this image.
inline constexpr int kImageNone = -1;

std::string LocusNodeText(const TtNode& node); // "BoundId|Value|Name"
std::string LocusPrecText(const TtRel& rel);   // "BoundFirst < BoundSecond"
std::string LocusDomText(const TtRel& rel);    // "BoundFirst ^ BoundSecond"
std::string LocusKText(const TtRel& rel);      // "BoundFirst K BoundSecond"
std::string LocusGText(const TtGRel& rel);     // "BoundFirst G Second"

// Removes every item, then adds the loci numbered from 1 (each heading only
// when it has items, "Nodes" always; the headings of relations that need not
// be immediate and of K appear only in marks of the exact matcher), each expanded with
// everything below it, as one batch. False when adding failed: the items added
// so far stay, and the caller reports the failure.
bool RefillViolationList(const std::vector<TtRep>& vloci, TreeModel& tree);

// The index in vloci of the mark an item of the list belongs to: that of its
// numbered item, whichever item under it is given. -1 for no item or an item
// not in the list.
int LocusIndexOfItem(const TreeModel& tree, const TreeItem* item);

} // namespace qm
