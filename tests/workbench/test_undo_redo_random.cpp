// Undo and redo over random sessions: every command of the command table and
// of the trees' pop-up menu, grid keys, tree Delete and label edits, mixed with
// the clicks that change no history (selections, expand and collapse,
// Violations, saves), in a temporary program folder. Undoing every step gives
// back the state before the first; redoing them all gives the state after the
// last, exactly: representations, trees with their flags, grids, lines, status.

#include "library/library_test_support.h"
#include "library/saved_names.h"
#include "workbench/command_table.h"
#include "workbench/fake_services.h"
#include "workbench/workbench.h"

#include "model/node_store.h"
#include "trees/labels.h"
#include "trees/popup_menu.h"
#include "violations/violations.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace qm {
namespace {

using testing::FakeServices;
using testing::TempFolder;

// One thing a user can do, with its name for the failure trace.
struct Action {
    std::string name;
    std::function<void(Workbench&, std::mt19937&)> run;
};

template <typename T>
const T& Pick(const std::vector<T>& values, std::mt19937& random)
{
    return values[std::uniform_int_distribution<size_t>(0, values.size() - 1)(random)];
}

int PickNumber(int from, int to, std::mt19937& random) { return std::uniform_int_distribution<int>(from, to)(random); }

void AddMenuActions(const std::vector<MenuRow>& rows, std::vector<Action>& actions)
{
    for (const MenuRow& row : rows) {
        if (row.kind == MenuRowKind::Submenu)
            AddMenuActions(row.items, actions);
        if (row.kind == MenuRowKind::Command) {
            const auto command = row.run;
            actions.push_back({row.objectName, [command](Workbench& wb, std::mt19937&) { wb.Run(command); }});
        }
        if (row.kind == MenuRowKind::LibraryMenu) {
            const auto library = row.library;
            const auto load = row.load;
            actions.push_back({row.objectName, [library, load](Workbench& wb, std::mt19937& random) {
                                   std::vector<std::string> names;
                                   for (const LibraryMenuItem& item : (wb.Menus().*library).items) {
                                       if (!item.isSubmenu)
                                           names.push_back(item.savedName);
                                       for (const LibraryMenuItem& leaf : item.items)
                                           names.push_back(leaf.savedName);
                                   }
                                   if (!names.empty())
                                       wb.Run([&] { (wb.*load)(Pick(names, random)); });
                               }});
        }
    }
}

const TreeModel& PickRepresentationTree(Workbench& wb, std::mt19937& random)
{
    const TreeModel* trees[] = {&wb.InputTree(), &wb.OutputTree(), &wb.ConstraintTree()};
    return *trees[PickNumber(0, 2, random)];
}

TreeItem* PickItem(const TreeModel& tree, std::mt19937& random)
{
    const std::vector<TreeItem*> items = tree.Items();
    return items.empty() ? nullptr : Pick(items, random);
}

// Mostly a node item (under "Nodes", also under "Absent" > "Nodes"), as the
// pop-up's commands want them, so that Make Present finds absent nodes too.
TreeItem* PickMostlyANode(const TreeModel& tree, std::mt19937& random)
{
    std::vector<TreeItem*> nodes;
    for (TreeItem* item : tree.Items())
        if (item->parent && item->parent->label == "Nodes")
            nodes.push_back(item);
    if (nodes.empty() || PickNumber(0, 3, random) == 0)
        return PickItem(tree, random);
    return Pick(nodes, random);
}

// A click or Control-click on a random item, as the tree view runs it.
void ClickRandomItem(Workbench& wb, const TreeModel& tree, std::mt19937& random)
{
    TreeItem* item = PickMostlyANode(tree, random);
    const bool control = PickNumber(0, 2, random) > 0;
    wb.Run([&] {
        wb.SetCurrentTree(tree);
        wb.ClickTreeItem(tree, item, control);
    });
}

// One action per leaf of the pop-up, except that a long sub-menu (the forty
// features) is one action choosing among its leaves, so that it does not
// crowd out the other commands.
void AddPopupActions(const std::vector<PopupMenuItem>& items, const std::string& submenu,
                     std::vector<Action>& actions)
{
    const bool longMenu = items.size() > 8;
    if (longMenu) {
        actions.push_back({"popup " + submenu, [&items, submenu](Workbench& wb, std::mt19937& random) {
                               const TreeModel& tree = PickRepresentationTree(wb, random);
                               ClickRandomItem(wb, tree, random);
                               wb.RunPopupItem(Pick(items, random), submenu);
                           }});
        return;
    }
    for (const PopupMenuItem& item : items) {
        if (!item.children.empty())
            AddPopupActions(item.children, item.caption, actions);
        if (item.command == PopupCommand::None)
            continue;
        const std::string name = "popup " + submenu + " > " + item.caption;
        actions.push_back({name, [&item, submenu](Workbench& wb, std::mt19937& random) {
                               // The menu opens over a tree with one or two items selected.
                               const TreeModel& tree = PickRepresentationTree(wb, random);
                               ClickRandomItem(wb, tree, random);
                               if (PickNumber(0, 2, random))
                                   ClickRandomItem(wb, tree, random);
                               wb.RunPopupItem(item, submenu);
                           }});
    }
}

// An output ROOT with one of its features and a feature of its input
// correspondent selected, as IDENT constraint from selection wants them.
void SelectAnIdentSegment(Workbench& wb, std::mt19937& random)
{
    std::vector<std::pair<int32_t, int32_t>> rootAndInput; // output ROOT, its input correspondent
    for (const TPair& line : wb.Candidate().CorrRs)
        rootAndInput.push_back({line.second, line.first});
    if (rootAndInput.empty())
        return;
    const auto [root, inputRoot] = Pick(rootAndInput, random);
    const auto daughterLabels = [&](const TRepresentation& rep, int32_t of) {
        std::vector<std::string> labels;
        for (const TPair& pair : rep.iDomRs)
            if (pair.first == of)
                labels.push_back(NodeLabel(GetNodeById(rep, pair.second)));
        return labels;
    };
    const std::vector<std::string> outputFeatures = daughterLabels(wb.Candidate().Output, root);
    const std::vector<std::string> inputFeatures = daughterLabels(wb.Candidate().Input, inputRoot);
    if (outputFeatures.empty() || inputFeatures.empty())
        return;
    const std::string rootLabel = NodeLabel(GetNodeById(wb.Candidate().Output, root));
    wb.Run([&] {
        for (auto [tree, labels] : {std::pair{&wb.OutputTree(), std::vector{rootLabel, Pick(outputFeatures, random)}},
                                    std::pair{&wb.InputTree(), std::vector{Pick(inputFeatures, random)}}}) {
            wb.ClickTreeItem(*tree, nullptr, false);
            for (const std::string& label : labels)
                if (TreeItem* item = tree->FindFirst(label))
                    wb.ClickTreeItem(*tree, item, true);
        }
    });
}

const Grid& PickGrid(Workbench& wb, std::mt19937& random)
{
    const Grid* grids[] = {&wb.InputGrid(), &wb.OutputGrid(), &wb.ConstraintGrid()};
    return *grids[PickNumber(0, 2, random)];
}

// Characters of forms, some of them typed at once as a word would be.
void TypeRandomText(Workbench& wb, std::mt19937& random)
{
    static const std::vector<char> typed = {'p', 't', 'k', 'a', 'i', 'u', 'n', '.', '{', '}', '+', '-', '(',
                                            ')', ';', '\'', ' ', 'd', 'b', '\b'};
    const Grid& grid = PickGrid(wb, random);
    if (PickNumber(0, 1, random))
        wb.SelectGridCell(grid, PickNumber(0, 12, random));
    for (int count = PickNumber(1, 6, random); count > 0; --count) {
        const int code = Pick(typed, random);
        wb.TypeInGrid(grid, code);
    }
}

std::vector<Action> AllActions()
{
    std::vector<Action> actions;
    AddMenuActions(MainMenuRows(), actions);
    for (const ToolButtonRow& button : ToolBarRows()) {
        if (button.run) {
            const auto command = button.run;
            actions.push_back({button.objectName, [command](Workbench& wb, std::mt19937&) { wb.Run(command); }});
        }
        AddMenuActions(button.menu, actions);
    }
    AddPopupActions(ConstraintPopupMenu(), "", actions);
    actions.push_back({"typing", [](Workbench& wb, std::mt19937& random) { TypeRandomText(wb, random); }});
    actions.push_back({"typing", [](Workbench& wb, std::mt19937& random) { TypeRandomText(wb, random); }});
    actions.push_back({"grid Delete", [](Workbench& wb, std::mt19937& random) {
                           const Grid& grid = PickGrid(wb, random);
                           wb.SelectGridCell(grid, PickNumber(0, 12, random));
                           wb.DeleteInGrid(grid);
                       }});
    actions.push_back({"cell picks", [](Workbench& wb, std::mt19937& random) {
                           // In correspondence mode, an input cell and an output cell draw or remove a line.
                           wb.SelectGridCell(wb.InputGrid(), PickNumber(0, 9, random));
                           wb.SelectGridCell(wb.OutputGrid(), PickNumber(0, 9, random));
                       }});
    actions.push_back({"IDENT selection", [](Workbench& wb, std::mt19937& random) {
                           SelectAnIdentSegment(wb, random);
                           wb.Run(Command::MakeIdentConstraintFromSelection);
                       }});
    actions.push_back({"tree Delete", [](Workbench& wb, std::mt19937& random) {
                           const TreeModel& tree = PickRepresentationTree(wb, random);
                           ClickRandomItem(wb, tree, random);
                           wb.TreeDeleteKey(tree);
                       }});
    actions.push_back({"label edit", [](Workbench& wb, std::mt19937& random) {
                           static const std::vector<std::string> labels = {"ROOT (1)", "+voice (4)", "2 > 1", "x"};
                           const TreeModel& tree = PickRepresentationTree(wb, random);
                           if (TreeItem* item = PickItem(tree, random))
                               wb.EditTreeLabel(tree, item, Pick(labels, random));
                       }});
    actions.push_back({"tree click", [](Workbench& wb, std::mt19937& random) {
                           ClickRandomItem(wb, PickRepresentationTree(wb, random), random);
                       }});
    return actions;
}

// A fresh window in its own program folder, its grids filled, converted and
// shown; the history's entries of that set-up are its start.
struct Session {
    TempFolder root;
    std::filesystem::path program = root.path() / "program";
    FakeServices services;
    std::mt19937 random;
    std::unique_ptr<Workbench> wb;

    explicit Session(uint32_t seed) : random(seed)
    {
        std::filesystem::create_directories(program);
        std::filesystem::copy_file(QM_SOURCE_DIR "/data/segments.txt", program / "segments.txt");
        wb = std::make_unique<Workbench>(services, FoldersBesideProgram(program));
        wb->StartUp();
        // File > Load takes the constraint saved as "one", once there is one.
        services.fileChoice = SavedFilePath(wb->GetFolders().save, "one", kExtConstraint);
        // Saves name their files from this set, so the library menus can load them.
        services.answerPrompt = [this](const std::string&, const std::string&, const std::string&) {
            static const std::vector<std::string> names = {"one", "two", "set@three"};
            return Pick(names, random);
        };
        wb->FillGridFromLine(wb->InputGrid(), "pata");
        wb->FillGridFromLine(wb->OutputGrid(), ".p{+a};.d{+a};");
        wb->FillGridFromLine(wb->ConstraintGrid(), "{d}");
        wb->Run(Command::PairOneToOne);
        wb->Run(Command::ConvertAll);
    }

    // A shown violation list is made to match its state, as a restored one is.
    void MakeViolationListCurrent()
    {
        if (wb->VLociTree().Empty())
            return;
        wb->Run(Command::Violations);
        std::vector<TtRep> again;
        if (FindViolationLoci(wb->Constraint(), wb->Candidate(), again) != MatchOutcome::Done || again != wb->VLoci())
            wb->Run(Command::ClearViolations);
    }
};

TEST(UndoRedoRandom, UndoingEverythingGivesTheStartAndRedoingEverythingTheEnd)
{
    const std::vector<Action> actions = AllActions();
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session session(seed);
        Workbench& wb = *session.wb;
        const size_t setUpEntries = wb.UndoHistory().UndoCount();
        ASSERT_EQ(session.services.messages, std::vector<std::string>{}); // the start forms converted
        ASSERT_FALSE(wb.Candidate().CorrRs.empty());

        // The first step is one that is kept, so the start is the state it began from.
        const StateSnapshot start = wb.TakeStateSnapshot();
        wb.TypeInGrid(wb.ConstraintGrid(), 'p');
        std::string steps;
        for (int step = 0; step < 40; ++step) {
            const Action& action = Pick(actions, session.random);
            // Undo within the session stops above the first entry, so that
            // "the start" stays the state that entry began from.
            if (action.name == "Undo1" && wb.UndoHistory().UndoCount() <= setUpEntries + 1)
                continue;
            steps += action.name + "; ";
            action.run(wb, session.random);
        }
        SCOPED_TRACE(steps);
        session.MakeViolationListCurrent();
        const StateSnapshot end = wb.TakeStateSnapshot();
        const size_t entries = wb.UndoHistory().UndoCount() - setUpEntries;
        const size_t redoableAtEnd = wb.UndoHistory().RedoCount(); // when the session ended with Undo
        ASSERT_LT(entries + setUpEntries, HistoryLimits{}.maxEntries);

        for (size_t i = 0; i < entries; ++i)
            wb.Run(Command::Undo);
        EXPECT_EQ(wb.UndoHistory().UndoCount(), setUpEntries);
        EXPECT_TRUE(wb.TakeStateSnapshot() == start);

        for (size_t i = 0; i < entries; ++i)
            wb.Run(Command::Redo);
        EXPECT_EQ(wb.UndoHistory().RedoCount(), redoableAtEnd);
        EXPECT_TRUE(wb.TakeStateSnapshot() == end);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
} // namespace qm
