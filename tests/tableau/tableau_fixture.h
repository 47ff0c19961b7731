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

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm_tableau_test_XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;
};

inline const SegmentTable& ShippedSegments()
{
    static const SegmentTable table = LoadSegmentTable(QM_SOURCE_DIR "/data").value_or(SegmentTable{});
    return table;
}

inline const IpaSymbols& ShippedIpaSymbols()
{
    static const IpaSymbols symbols = LoadIpaSymbols(QM_SOURCE_DIR "/data").value_or(IpaSymbols{});
    return symbols;
}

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
