#pragma once
// The main window without widgets: every piece of state of a run and every
// command of the window, so that all behaviour runs and is tested headless.
// The Qt front end and the CLI draw this state and call these commands.
//
// The commands are implemented next to their subject:
//   workbench.cpp              the command entry, start-up, clear commands, grid keys, help
//   workbench_corr.cpp         correspondence lines
//   workbench_convert.cpp      conversions
//   workbench_trees.cpp        Delete key, focus, popup editing, expand/collapse
//   workbench_violations.cpp   violations command and list
//   workbench_library.cpp      save, load, library menus, status line
//   workbench_history.cpp      undo and redo, command names, the notice of replaced hand work
//   workbench_selection.cpp    constraints made from a tree selection
//   workbench_nodes.cpp        values, absence and deletion with relations of selected nodes
//   workbench_view.cpp         view options: IPA symbols, the diagram pane
//   workbench_tableau.cpp      a tableau cell shown in the window

#include "library/library_menus.h"
#include "model/folders.h"
#include "model/representation.h"
#include "model/segment_table.h"
#include "notation/form_columns.h"
#include "trees/popup_menu.h"
#include "trees/selection_constraint.h"
#include "trees/tree_editing.h"
#include "trees/tree_model.h"
#include "violations/working_rep.h"
#include "workbench/grid.h"
#include "workbench/history.h"
#include "workbench/services.h"
#include "workbench/state_snapshot.h"
#include "workbench/tableau_document.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The name of the undo entry of consecutive keystrokes in one grid.
inline constexpr const char* kTypingCommand = "Typing";
// Follows a status name whose saved files no longer hold the form shown (an
// undo brought back a form saved over since).
inline constexpr const char* kChangedSavedNameMark = " (changed)";
// Shown after the status names when a conversion, clear or load put a new
// constraint in place of one edited by hand.
inline constexpr const char* kHandWorkReplacedNotice =
    "The constraint edited by hand was replaced; Ctrl+Z brings it back.";
inline constexpr const char* kStatusNoticeGap = "    ";

// Tree tags: which representation a tree shows.
inline constexpr int kTagVLoci = 0;
inline constexpr int kTagConstraint = 1;
inline constexpr int kTagInput = 2;
inline constexpr int kTagOutput = 3;

// The two pictures of the expand/collapse tool button.
inline constexpr int kExpandStateCollapsed = 2;
inline constexpr int kExpandStateExpanded = 3;

struct Command;

class Workbench {
public:
    Workbench(Services& services, Folders folders);
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    // ---- Running a command ---------------------------------------------------
    // The one entry of every command, from the window and the CLI alike. A
    // failure that escapes the command (none should) ends it with its own
    // message through Services; what the command built before stays.
    //
    // A command that changes what the user made (grids, lines, a
    // representation or its tree) names itself with NameCommand; when it
    // changed the state, Run keeps the state from before it in the undo
    // history under that name. Unnamed commands (selection clicks, expand and
    // collapse, Violations, saves) leave no entry. A Run inside a running
    // command is part of that command.
    //
    // The commands without arguments are private and reached through the
    // rows of the command tables or by name through `Command` below:
    // wb.Run(Command::ConvertAll). The commands that take arguments are
    // public and run themselves through Run.
    void Run(const std::function<void()>& command);
    void Run(void (Workbench::*command)()) { Run([this, command] { (this->*command)(); }); }
    // The user-facing name of the running command, for "Undo <name>".
    void NameCommand(std::string name);

    // ---- State of a run -------------------------------------------------------
    // Read here; changed only by the commands, so that every change goes
    // through Run (the undo history, the guard) and bumps a revision.
    const TCandidate& Candidate() const { return candidate_; }
    const TRepresentation& Constraint() const { return constraint_; }
    const SegmentTable& Segments() const { return segments_; }
    // The marks the violation list shows, in its order.
    const std::vector<TtRep>& VLoci() const { return vloci_; }
    // A picked input or output cell waiting for its partner; -1 when none.
    int32_t PendingInCol() const { return pendingInCol_; }
    int32_t PendingOutCol() const { return pendingOutCol_; }
    // The saved names of the forms shown; empty for forms not loaded by name.
    const std::string& GroupName() const { return groupName_; }
    const std::string& InputName() const { return inputName_; }
    const std::string& OutputName() const { return outputName_; }
    const std::string& ConstraintName() const { return constraintName_; }
    // The tree that had the focus last; nullptr before any had it.
    const TreeModel* CurrentTree() const { return currentTree_; }
    // Bumped after every command that changed the candidate, or the constraint,
    // or the grid columns of the forms it was made from (ColumnsOfTag).
    uint64_t CandidateRevision() const { return candidateRevision_; }
    uint64_t ConstraintRevision() const { return constraintRevision_; }

    // The trees and grids the window shows. They keep their own revisions;
    // their items and cells change only through the commands here.
    const TreeModel& InputTree() const { return tvInput; }
    const TreeModel& OutputTree() const { return tvOutput; }
    const TreeModel& ConstraintTree() const { return tvConstraint; }
    const TreeModel& VLociTree() const { return tvVLoci; }
    const Grid& InputGrid() const { return sgInput; }
    const Grid& OutputGrid() const { return sgOutput; }
    const Grid& ConstraintGrid() const { return sgConstraint; }

    const Folders& GetFolders() const { return folders_; }

    // ---- State the views draw -----------------------------------------------
    // Each piece changes only through the commands, which bump its revision;
    // after every command a view redraws when a revision differs from the one
    // it drew last. The grids and the trees keep their own revisions. A state
    // that a command row shows (a check mark, a picture) is read through the
    // row's getter after every command instead.

    // The correspondence lines, (input column, output column); a removed line
    // stays as (-1, -1). With the mode on, the input and output grids show cell
    // lines and cell picks pair columns.
    const TPairs& CorrCols() const { return corrCols_; }
    bool CorrMode() const { return corrMode_; }
    void SetCorrCols(TPairs lines);
    void SetCorrMode(bool on);
    uint64_t CorrRevision() const { return corrRevision_; }
    // The lines to draw: the entries whose input column is not -1.
    TPairs VisibleCorrLines() const;

    // The four library menus, rebuilt from the save folder by LoadMenus.
    const LibraryMenus& Menus() const { return menus_; }
    uint64_t MenusRevision() const { return menusRevision_; }

    // The expand button's picture: kExpandStateCollapsed or kExpandStateExpanded.
    int ExpandState() const { return expandState_; }

    // The status bar's one text, made from the four status names by
    // UpdateStatusBar; after an undo or redo, with the names of forms changed
    // since they were saved marked (kChangedSavedNameMark).
    const std::string& StatusText() const { return markedStatusText_.empty() ? statusText_ : markedStatusText_; }
    uint64_t StatusRevision() const { return statusRevision_; }

    // The grid columns of the forms the three representations were made
    // from, by tree tag (empty for the violation list). Recorded when a
    // conversion or a load makes a representation, emptied when a clear
    // empties it; hand edits of a tree keep them, since the ids of its nodes
    // still count positions in that form. The diagram and the ROOT tooltips
    // read these, never the grids as typed since.
    const FormColumns& ColumnsOfTag(int tag) const;
    // The representation a tree's tag selects; nullptr for the violation list.
    const TRepresentation* RepresentationOfTag(int tag) const;

    // Whether the constraint was changed by hand (tree edits, pop-up commands,
    // a selection) since it was last converted, cleared or loaded.
    bool ConstraintEditedByHand() const { return constraintEditedByHand_; }

    // True when the candidate or the constraint changed after the violation
    // list was filled, until Violations fills it again or the list is
    // emptied: the marks shown are then those of forms no longer shown.
    bool ViolationListOutOfDate() const;
    // The list's heading, which says so.
    std::string ViolationListHeading() const;

    // How the window shows things, not part of any saved file: typed symbols
    // drawn as their IPA glyphs (on at start), and the diagram pane (hidden
    // at start, so the window keeps its usual layout).
    bool ShowIpa() const { return showIpa_; }
    void SetShowIpa(bool on);
    bool DiagramShown() const { return diagramShown_; }
    void SetDiagramShown(bool shown);

    Services& GetServices() { return services_; }

    // ---- Undo history ------------------------------------------------------------
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    std::string UndoCaption() const { return history_.UndoCaption(); } // "&Undo Delete"
    std::string RedoCaption() const { return history_.RedoCaption(); }
    const History<StateSnapshot>& UndoHistory() const { return history_; }
    // Everything an undo step puts back, as it is now.
    StateSnapshot TakeStateSnapshot() const;

    // ---- Commands that take arguments; each runs through Run ------------------
    // The window's creation steps, in order: state, segment table, save folder,
    // library menus, the three empty representations in their trees. A table
    // given is used instead of the program folder's segments.txt.
    void StartUp(std::optional<SegmentTable> givenTable = std::nullopt);

    // Typed character code in a grid; a move of the current column in the input
    // or output grid runs that grid's pick.
    void TypeInGrid(const Grid& grid, int code);
    void DeleteInGrid(const Grid& grid);
    // A cell of a grid selected by click or navigation key.
    void SelectGridCell(const Grid& grid, int column);

    // The guide at its page "Hnnnnn.htm" of the number given.
    void OpenHelpPage(int number);

    void PickInputColumn(int column);
    void PickOutputColumn(int column);

    void TreeDeleteKey(const TreeModel& tree);
    void SetCurrentTree(const TreeModel& tree); // the tree that took the focus
    // A click on a tree item, with Ctrl held or not; an item opened or closed.
    void ClickTreeItem(const TreeModel& tree, TreeItem* item, bool control);
    void SetTreeItemExpanded(const TreeModel& tree, TreeItem* item, bool expanded);
    // A label typed over a tree item.
    void EditTreeLabel(const TreeModel& tree, TreeItem* item, const std::string& label);
    // A leaf of the trees' pop-up menu, chosen in the current tree; `submenu`
    // is the caption of the sub-menu holding it.
    void RunPopupItem(const PopupMenuItem& item, const std::string& submenu);
    void AddFeatureNode(const std::string& caption);
    void AddProsodicNode(const std::string& submenuCaption, int tag);
    void AddKNode(const std::string& caption);
    void AddRelation(int tag, const std::string& caption);
    // Each acts on the node items selected in the current tree (under "Nodes"
    // or under "Absent" > "Nodes") and reads the tree back into its
    // representation. The value: every selected node but a ROOT.
    void SetNodesValue(int32_t value);

    // Loads from the library menus, by the saved name a leaf carries.
    void LoadConstraintFromMenu(const std::string& savedName);
    void LoadInputFromMenu(const std::string& savedName);
    void LoadOutputFromMenu(const std::string& savedName);
    void LoadGroupFromMenu(const std::string& savedName);
    // Reads a tree file's text into the tree (its failure message shown), then
    // rebuilds the tree's own representation from it. False when the read stopped.
    bool LoadTreeAndRebuild(const TreeModel& tree, std::string_view treeFileText);

    // Shows one cell of a tableau as the user would reach it by hand: the rows
    // in the input and output grids with their lines (a waiting pick and the
    // status names of saved forms dropped), the saved constraint
    // loaded as from the Constraints menu, the input and output converted as
    // "&Input and output" does, and the violations listed. When the constraint
    // cannot be loaded or a conversion stops, the list stays empty rather than
    // showing the marks of whatever was there before.
    void ShowTableauCell(const std::string& inputRow, const std::string& outputRow, const TPairs& lines,
                         const std::string& constraintName);
    // The tableau window's document; its Add Current Candidate takes the grids' rows and the lines drawn.
    TableauDocument& TableauDoc() { return tableauDoc_; }

    // ---- Forms handed in whole ---------------------------------------------------
    // For the command line, the benchmarks and the tests, which build forms
    // elsewhere. Each leaves no undo entry.
    // The grid filled as typed: byte i in column i, a blank an empty cell.
    void FillGrid(const Grid& grid, std::string_view row);
    // The grid filled as a saved text line is read: every byte a cell, a blank too.
    void FillGridFromLine(const Grid& grid, std::string_view line);
    // The representation of the tag (input, output or constraint) in place of
    // the one shown, shown in its tree (emptied first).
    void ShowRepresentation(int tag, TRepresentation rep);
    // The segment table the conversions read, in place of the one read at start-up.
    void UseSegmentTable(SegmentTable table);

private:
    friend struct Command;

    // ---- Clear commands (workbench.cpp) ------------------------------------
    void ClearAll();
    void ClearInput();
    void ClearOutput();
    void ClearConstraint(); // "Clear &Constraint"
    void ClearInputGrid(); // "&Clear", "&Input": empties the input grid
    void ClearOutputGrid();
    void ClearConstraintGrid();

    // ---- Help (workbench.cpp) -------------------------------------------------
    void OpenHelpContents();

    // ---- Correspondence lines (workbench_corr.cpp) ---------------------------
    void ToggleCorrMode(); // the button and "&See relations"
    void PairPickedColumns(); // the pairing step
    void ClearLines(); // remove all lines
    void PairOneToOne();
    void PairAlignedSegments(); // lines by the least-cost alignment of the segments
    void TurnCorrModeOn();

    // ---- Conversions (workbench_convert.cpp) ----------------------------------
    void ConvertInput();
    void ConvertOutput();
    void ConvertConstraintStage();
    void ConvertAll();            // the tool button and "&All (input+output+constraint)"
    void ConvertConstraint();     // "&Constraint"
    void ConvertInputAndOutput(); // "&Input and output"

    // ---- Trees (workbench_trees.cpp) -------------------------------------------
    // The representation of the tag, to change; nullptr for the violation list.
    TRepresentation* OwnRepresentation(int tag);
    void AddRootNode();
    void ToggleExpandCurrentTree();
    void ClearCurrentTree();
    void ExpandAll();
    void ExpandTop();
    void ExpandNodes();
    void ExpandPrecedence();
    void ExpandDominance();
    void CollapseAll();
    void CollapseTop();
    void CollapseNodes();
    void CollapsePrecedence();
    void CollapseDominance();

    // ---- Selected nodes (workbench_nodes.cpp) -----------------------------------
    void SetNodesValuePlus();
    void SetNodesValueMinus();
    void SetNodesValueAny();
    void SetNodesValueAlpha();
    void SetNodesValueMinusAlpha();
    void SetNodesValueBeta();
    void SetNodesValueMinusBeta();
    // Between the present part and the "Absent" heading, with the relations
    // naming the moved nodes; in the constraint tree only.
    void MakeNodesAbsent();
    void MakeNodesPresent();
    // The selected nodes and every relation naming them, and the selected
    // relations; with no node selected, what the Delete key does.
    void DeleteNodesWithRelations();

    // ---- Constraints from a selection (workbench_selection.cpp) ---------------
    // The nodes selected in the current tree become the constraint.
    void MakeConstraintFromSelection();
    // The ROOT and features selected in the output tree with the features
    // selected in the input tree become an IDENT constraint.
    void MakeIdentConstraintFromSelection();
    // Shows a made constraint in the constraint tree, or says why none was made.
    void ShowMadeConstraint(SelectionConstraint made);

    // ---- Violations (workbench_violations.cpp) --------------------------------
    void Violations(); // fills the violation list
    void ClearViolations();

    // ---- View options (workbench_view.cpp) ------------------------------------
    void ToggleShowIpa(); // "Show &IPA": toggles
    void ToggleDiagram(); // "&Diagram": toggles

    // ---- Library (workbench_library.cpp) ----------------------------------------
    void LoadFromFile();  // File > Load
    void SaveGroup();       // Save > Group
    void SaveConstraint(); // Save > Constraint
    void SaveInput();     // Save > Input
    void SaveOutput();    // Save > Output
    void LoadMenus();
    void UpdateStatusBar();

    // ---- Undo and redo (workbench_history.cpp) ------------------------------
    void Undo();
    void Redo();

    // Appends the representation's headings and items to the tree (AddRepToTV),
    // reporting a fill that could not finish.
    void ShowInTree(const TRepresentation& rep, TreeModel& tree);
    // The commands that put a new constraint in place of the one shown
    // (conversions, clears, loads) say so here; a constraint edited by hand
    // that they replace is announced in the status line.
    void ConstraintReplaced() { constraintReplaced_ = true; }
    // The workbench's own tree or grid behind a reference a view holds.
    TreeModel& OwnTree(const TreeModel& tree);
    // What the Delete key does in the tree.
    void DeleteTreeItem(TreeModel& tree);
    Grid& OwnGrid(const Grid& grid);

    void ShowEmpty(TRepresentation& rep, TreeModel& tree);
    void RunGuarded(const std::function<void()>& command);
    void AfterNamedCommand(StateSnapshot before);
    void RestoreStateSnapshot(const StateSnapshot& snapshot);
    void RefreshViolationListAfterRestore();
    void ShowStatus(std::string text);
    // After an undo or redo: marks the status names whose files hold other forms than those shown.
    void MarkChangedSavedNames();
    struct ChangedSavedForms {
        bool group = false, input = false, output = false, constraint = false;
    };
    // For each source named: whether the forms shown differ from what its files hold.
    ChangedSavedForms FindChangedSavedForms(const StatusSources& sources) const;
    // Records the columns of the tag's grid as they are now / empties them.
    void RecordFormColumns(int tag);
    void ForgetFormColumns(int tag);
    // The stages behind ConvertInput, ConvertOutput and LoadConstraintFromMenu; false when the stage stopped.
    bool ConvertInputStage();
    bool ConvertOutputStage();
    bool LoadConstraint(const std::string& savedName);
    // Adds the node to the current tree and its representation; nullptr when
    // there is nowhere to add it (no current tree, the violation list, no "Nodes").
    TreeItem* AddNodeToCurrentTree(NewNode node);
    // Runs the edit on the current tree's selected items and reads the tree
    // back into its representation, as the Delete key does, so that labels
    // and representation change together. Nothing happens without a current
    // representation tree, or outside the constraint tree when constraintOnly.
    using TreeEdit = std::function<bool(TreeModel&, const std::vector<TreeItem*>&)>;
    void EditCurrentTree(bool constraintOnly, const TreeEdit& edit);
    // The pieces of one of the three forms saved and loaded one at a time, by tree tag.
    struct SingleFormParts {
        TreeModel& tree;
        Grid& grid;
        TRepresentation& rep;
        std::string& name;         // the form's status name
        std::string& statusSource; // the saved name its status line reads from
    };
    SingleFormParts PartsOfTag(int tag);
    void SaveForm(int tag);
    bool LoadSavedForm(int tag, const std::string& savedName);

    Services& services_;
    Folders folders_;

    // The trees and grids the window shows.
    TreeModel tvInput{kTagInput};
    TreeModel tvOutput{kTagOutput};
    TreeModel tvConstraint{kTagConstraint};
    TreeModel tvVLoci{kTagVLoci, /*multiSelect=*/false};
    Grid sgInput, sgOutput, sgConstraint;

    TCandidate candidate_;
    TRepresentation constraint_;
    SegmentTable segments_;
    std::vector<TtRep> vloci_;
    int32_t pendingInCol_ = -1;
    int32_t pendingOutCol_ = -1;
    std::string groupName_, inputName_, outputName_, constraintName_;
    TreeModel* currentTree_ = nullptr;
    uint64_t candidateRevision_ = 0;
    uint64_t constraintRevision_ = 0;

    TPairs corrCols_;
    bool corrMode_ = false;
    uint64_t corrRevision_ = 0;
    LibraryMenus menus_;
    uint64_t menusRevision_ = 0;
    int expandState_ = kExpandStateCollapsed;
    std::string statusText_;
    // The status text with marks, shown instead of statusText_ when not empty.
    // Not part of a state: it says how a state compares with the files now.
    std::string markedStatusText_;
    uint64_t statusRevision_ = 0;
    StatusSources statusSources_;

    History<StateSnapshot> history_{HistoryLimits{}, [](const StateSnapshot& s) { return EstimateBytes(s); }};
    bool running_ = false;           // inside Run: nested Runs are part of the command
    std::string commandName_;        // set by NameCommand during the running command
    bool constraintReplaced_ = false; // set by ConstraintReplaced during the running command
    bool constraintEditedByHand_ = false;
    const Grid* typingNow_ = nullptr;  // the grid typed in by the running command
    const Grid* typingGrid_ = nullptr; // the grid the last history entry "Typing" was made in
    FormColumns inputColumns_, outputColumns_, constraintColumns_;
    bool showIpa_ = true;
    bool diagramShown_ = false;
    // The forms the violation list was filled from; none while it is empty
    // because a command emptied it.
    struct ViolationsBasis {
        TCandidate candidate;
        TRepresentation constraint;
    };
    std::optional<ViolationsBasis> violationsBasis_;
    void NoteViolationListFilled();
    void NoteViolationListEmptied();

    TableauDocument tableauDoc_{services_, folders_, segments_, [this] {
        return std::optional<CurrentCandidate>(CurrentCandidate{sgInput.Row(), sgOutput.Row(), VisibleCorrLines()});
    }};
};

// The commands without arguments by name, for Run and the command tables:
// wb.Run(Command::SaveConstraint).
struct Command {
    static constexpr auto ClearAll = &Workbench::ClearAll;
    static constexpr auto ClearInput = &Workbench::ClearInput;
    static constexpr auto ClearOutput = &Workbench::ClearOutput;
    static constexpr auto ClearConstraint = &Workbench::ClearConstraint;
    static constexpr auto ClearInputGrid = &Workbench::ClearInputGrid;
    static constexpr auto ClearOutputGrid = &Workbench::ClearOutputGrid;
    static constexpr auto ClearConstraintGrid = &Workbench::ClearConstraintGrid;
    static constexpr auto OpenHelpContents = &Workbench::OpenHelpContents;
    static constexpr auto ToggleCorrMode = &Workbench::ToggleCorrMode;
    static constexpr auto PairPickedColumns = &Workbench::PairPickedColumns;
    static constexpr auto ClearLines = &Workbench::ClearLines;
    static constexpr auto PairOneToOne = &Workbench::PairOneToOne;
    static constexpr auto PairAlignedSegments = &Workbench::PairAlignedSegments;
    static constexpr auto TurnCorrModeOn = &Workbench::TurnCorrModeOn;
    static constexpr auto ConvertInput = &Workbench::ConvertInput;
    static constexpr auto ConvertOutput = &Workbench::ConvertOutput;
    static constexpr auto ConvertConstraintStage = &Workbench::ConvertConstraintStage;
    static constexpr auto ConvertAll = &Workbench::ConvertAll;
    static constexpr auto ConvertConstraint = &Workbench::ConvertConstraint;
    static constexpr auto ConvertInputAndOutput = &Workbench::ConvertInputAndOutput;
    static constexpr auto AddRootNode = &Workbench::AddRootNode;
    static constexpr auto ToggleExpandCurrentTree = &Workbench::ToggleExpandCurrentTree;
    static constexpr auto ClearCurrentTree = &Workbench::ClearCurrentTree;
    static constexpr auto ExpandAll = &Workbench::ExpandAll;
    static constexpr auto ExpandTop = &Workbench::ExpandTop;
    static constexpr auto ExpandNodes = &Workbench::ExpandNodes;
    static constexpr auto ExpandPrecedence = &Workbench::ExpandPrecedence;
    static constexpr auto ExpandDominance = &Workbench::ExpandDominance;
    static constexpr auto CollapseAll = &Workbench::CollapseAll;
    static constexpr auto CollapseTop = &Workbench::CollapseTop;
    static constexpr auto CollapseNodes = &Workbench::CollapseNodes;
    static constexpr auto CollapsePrecedence = &Workbench::CollapsePrecedence;
    static constexpr auto CollapseDominance = &Workbench::CollapseDominance;
    static constexpr auto SetNodesValuePlus = &Workbench::SetNodesValuePlus;
    static constexpr auto SetNodesValueMinus = &Workbench::SetNodesValueMinus;
    static constexpr auto SetNodesValueAny = &Workbench::SetNodesValueAny;
    static constexpr auto SetNodesValueAlpha = &Workbench::SetNodesValueAlpha;
    static constexpr auto SetNodesValueMinusAlpha = &Workbench::SetNodesValueMinusAlpha;
    static constexpr auto SetNodesValueBeta = &Workbench::SetNodesValueBeta;
    static constexpr auto SetNodesValueMinusBeta = &Workbench::SetNodesValueMinusBeta;
    static constexpr auto MakeNodesAbsent = &Workbench::MakeNodesAbsent;
    static constexpr auto MakeNodesPresent = &Workbench::MakeNodesPresent;
    static constexpr auto DeleteNodesWithRelations = &Workbench::DeleteNodesWithRelations;
    static constexpr auto MakeConstraintFromSelection = &Workbench::MakeConstraintFromSelection;
    static constexpr auto MakeIdentConstraintFromSelection = &Workbench::MakeIdentConstraintFromSelection;
    static constexpr auto Violations = &Workbench::Violations;
    static constexpr auto ClearViolations = &Workbench::ClearViolations;
    static constexpr auto ToggleShowIpa = &Workbench::ToggleShowIpa;
    static constexpr auto ToggleDiagram = &Workbench::ToggleDiagram;
    static constexpr auto LoadFromFile = &Workbench::LoadFromFile;
    static constexpr auto SaveGroup = &Workbench::SaveGroup;
    static constexpr auto SaveConstraint = &Workbench::SaveConstraint;
    static constexpr auto SaveInput = &Workbench::SaveInput;
    static constexpr auto SaveOutput = &Workbench::SaveOutput;
    static constexpr auto LoadMenus = &Workbench::LoadMenus;
    static constexpr auto UpdateStatusBar = &Workbench::UpdateStatusBar;
    static constexpr auto Undo = &Workbench::Undo;
    static constexpr auto Redo = &Workbench::Redo;
};

} // namespace qm
