#pragma once
// A tableau document over a temporary program folder with four saved
// constraints, evaluated at once (the synchronous runner), the main window's
// current candidate given by the test; and a runner that holds its jobs
// until the test finishes them, as a worker thread would later.

#include "tableau/tableau_fixture.h"
#include "workbench/fake_services.h"
#include "workbench/tableau_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qm::testing {

class HeldRunner : public TableauEvaluationRunner {
public:
    std::vector<TableauEvaluationJob> jobs;
    int joins = 0;
    void Start(TableauEvaluationJob job) override { jobs.push_back(std::move(job)); }
    void Join() override { ++joins; }
    // Runs the job as a worker would (honouring its cancel flag) and delivers the result.
    void Finish(size_t job)
    {
        EvaluationControl control;
        control.cancel = jobs.at(job).cancel;
        TableauEvaluationJob& held = jobs.at(job);
        held.deliver(EvaluateTableau(held.tableau, held.saveFolder, held.segments, control));
    }
};

// Max, Dep, NoT and NoK as columns; /kat/ with [kat] [ka] [kata], /tak/ with [tak] [ak].
inline Tableau KatTak()
{
    Tableau tableau;
    tableau.constraints = {"Max", "Dep", "NoT", "NoK"};
    tableau.inputs = {
        {"kat", {{"kat", {{0, 0}, {1, 1}, {2, 2}}, 0}, {"ka", {{0, 0}, {1, 1}}, 7}, {"kata", {{0, 0}, {1, 1}, {2, 2}}, 1}}},
        {"tak", {{"tak", {{0, 0}, {1, 1}, {2, 2}}, 0}, {"ak", {{1, 0}, {2, 1}}, 3}}},
    };
    return tableau;
}

class TableauDocumentTest : public ::testing::Test {
protected:
    TempFolder root;
    FakeServices services;
    Folders folders = FoldersBesideProgram(root.path());
    std::optional<CurrentCandidate> grids; // what the main window's grids and lines hold
    TableauDocument doc{services, folders, ShippedSegments(), [this] { return grids; }};

    void SetUp() override
    {
        for (const auto& [name, form] : {std::pair{"Max", "O"}, {"Dep", "I"}, {"NoT", "t"}, {"NoK", "k"}})
            SaveTypedConstraint(folders.save, name, form);
    }

    // The tableau built through the commands, as a user builds it.
    void Build(const Tableau& tableau)
    {
        for (const std::string& name : tableau.constraints)
            doc.Run([&] { doc.AddColumn(name); });
        for (size_t i = 0; i < tableau.inputs.size(); ++i)
            for (size_t k = 0; k < tableau.inputs[i].candidates.size(); ++k) {
                const TableauCandidate& candidate = tableau.inputs[i].candidates[k];
                grids = CurrentCandidate{tableau.inputs[i].row, candidate.row, candidate.pairs};
                doc.Run(&TableauDocument::AddCurrentCandidate);
                if (candidate.frequency != 0)
                    doc.Run([&] {
                        doc.SetFrequency(static_cast<int>(i), static_cast<int>(k), std::to_string(candidate.frequency));
                    });
            }
        ASSERT_EQ(doc.CurrentTableau(), tableau);
        ASSERT_TRUE(doc.Evaluated());
    }

    // The evaluation a fresh run of the tableau gives.
    std::vector<std::vector<std::vector<int>>> FreshCounts() const
    {
        return Counts(EvaluateTableau(doc.CurrentTableau(), folders.save, ShippedSegments()));
    }

    std::filesystem::path TableauxFile(const std::string& name) const { return TableauxFolder(folders) / name; }
};

} // namespace qm::testing
