#pragma once
// Appending to a representation and looking nodes up. None of these checks for
// duplicates or dangling ids: keeping the lists meaningful is the caller's job.

#include "model/representation.h"

namespace qm {

// The id after `id`. Ids are 32-bit; past the largest one the count wraps
// around instead of overflowing (only hand-edited ids get that far).
inline int32_t NextNodeId(int32_t id) { return static_cast<int32_t>(static_cast<uint32_t>(id) + 1u); }

// Appends a copy of the node; returns its 0-based index in Nodes.
int AddNode(TRepresentation& rep, const TNode& node);
void AddPrecR(TRepresentation& rep, TPair pair);
void AddDom(TRepresentation& rep, TPair pair);
void AddIDom(TRepresentation& rep, TPair pair);

// The last node with this id; a node with Name "", Id -1 and Value 0 when none has it.
TNode GetNodeById(const TRepresentation& rep, int32_t id);

// Largest Id among the candidate's input and output nodes, or 0 when both are empty.
int32_t GetMaxNodeId(const TCandidate& candidate);

// Largest Id among one representation's nodes, or 0 when it has none
// (the constraint numbers its own new nodes from this).
int32_t GetMaxNodeIdOf(const TRepresentation& rep);

} // namespace qm
