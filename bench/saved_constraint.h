#pragma once
// Saves a typed constraint as Save Constraint saves it (the converted form's
// tree file) in a save folder, for the benchmarks that evaluate tableaux.

#include "library/atomic_file.h"
#include "library/saved_names.h"
#include "library/tree_file.h"
#include "model/segment_table.h"
#include "notation/converters.h"
#include "trees/labels.h"

#include <filesystem>
#include <string>

namespace qm::bench {

inline void SaveTypedConstraint(const std::filesystem::path& folder, const SegmentTable& segments,
                                const std::string& name, const std::string& form)
{
    FeatureLookup features(segments);
    ConversionLog log;
    TRepresentation constraint;
    ConvertConstraintForm(constraint, form, features, log);
    TreeModel tree(0);
    AddRepToTV(constraint, tree);
    WriteFileAtomically(SavedFilePath(folder, name, kExtConstraint), TreeFileText(tree));
}

} // namespace qm::bench
