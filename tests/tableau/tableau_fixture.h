#pragma once
// A temporary save folder with constraints saved as the "Save constraint"
// command saves them (the converted typed form's tree file), and the shipped
// segment table.

#include "library/atomic_file.h"
#include "library/saved_names.h"
#include "library/tree_file.h"
#include "model/ipa_symbols.h"
#include "model/segment_table.h"
#include "notation/converters.h"
#include "support/shipped_segments.h"
#include "support/temp_folder.h"
#include "tableau/evaluation.h"
#include "tableau/tableau.h"
#include "trees/labels.h"
#include "trees/tree_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace qm::testing {

// Converts the typed constraint and writes its tree file under the name.
inline void SaveTypedConstraint(const std::filesystem::path& folder, const std::string& name, const std::string& form)
{
    FeatureLookup features(ShippedSegments());
    ConversionLog log;
    TRepresentation constraint;
    ASSERT_TRUE(ConvertConstraintForm(constraint, form, features, log)) << form;
    TreeModel tree(0);
    ASSERT_TRUE(AddRepToTV(constraint, tree));
    std::filesystem::create_directories(folder);
    ASSERT_FALSE(WriteFileAtomically(SavedFilePath(folder, name, kExtConstraint), TreeFileText(tree)).has_value());
}

// All the counts of an evaluation, -1 for a cell without one.
inline std::vector<std::vector<std::vector<int>>> Counts(const Evaluation& evaluation)
{
    std::vector<std::vector<std::vector<int>>> counts;
    for (const auto& input : evaluation.rows) {
        counts.emplace_back();
        for (const RowOutcome& row : input) {
            counts.back().emplace_back();
            for (size_t c = 0; c < row.Columns(); ++c)
                counts.back().back().push_back(row.Marks(c).value_or(-1));
        }
    }
    return counts;
}

} // namespace qm::testing
