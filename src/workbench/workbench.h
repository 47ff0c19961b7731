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
    void Run(const std::function<void()>& command);
    void Run(void (Workbench::*command)()) { Run([this, command] { (this->*command)(); }); }
    // The user-facing name of the running command, for "Undo <name>".
    void NameCommand(std::string name);

    // ---- State of a run ----------------------------------------------------
    TCandidate Candidate;
    TRepresentation Constraint;
    SegmentTable Segments;
    std::vector<TtRep> VLoci;

    int32_t PendingInCol = -1;
    int32_t PendingOutCol = -1;

    std::string GroupName, InputName, OutputName, ConstraintName;

    TreeModel tvInput{kTagInput};
    TreeModel tvOutput{kTagOutput};
    TreeModel tvConstraint{kTagConstraint};
    TreeModel tvVLoci{kTagVLoci, /*multiSelect=*/false};
    TreeModel* CurrentTree = nullptr;

    Grid sgInput, sgOutput, sgConstraint;

    const Folders& GetFolders() const { return folders_; }

    // ---- State the views draw -----------------------------------------------
    // Each piece changes only through the commands and mutators here, which
    // bump its revision; after every command a view redraws when a revision
    // differs from the one it drew last. The grids and the trees keep their
    // own revisions. A state that a command row shows (a check mark, a
    // picture) is read through the row's getter after every command instead.

    // The correspondence lines, (input column, output column); a removed line
    // stays as (-1, -1). With the mode on, the input and output grids show cell
    // lines and cell picks pair columns.
    const TPairs& CorrCols() const { return corrCols_; }
    bool CorrMode() const { return corrMode_; }
    void SetCorrCols(TPairs lines);
    void SetCorrMode(bool on);
    uint64_t CorrRevision() const { return corrRevision_; }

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

    // Appends the representation's headings and items to the tree (AddRepToTV),
    // reporting a fill that could not finish.
    void ShowInTree(const TRepresentation& rep, TreeModel& tree);
    Services& GetServices() { return services_; }

    // Whether the constraint was changed by hand (tree edits, pop-up commands,
    // a selection) since it was last converted, cleared or loaded.
    bool ConstraintEditedByHand() const { return constraintEditedByHand_; }

    // ---- Undo and redo (workbench_history.cpp) ------------------------------
    void Undo();
    void Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    std::string UndoCaption() const { return history_.UndoCaption(); } // "&Undo Delete"
    std::string RedoCaption() const { return history_.RedoCaption(); }
    const History<StateSnapshot>& UndoHistory() const { return history_; }
    // Everything an undo step puts back, as it is now.
    StateSnapshot TakeStateSnapshot() const;

    // ---- Start-up (workbench.cpp) ------------------------------------------
    // The window's creation steps, in order: state, segment table, save folder,
    // library menus, the three empty representations in their trees. A table
    // given is used instead of the program folder's segments.txt.
    void StartUp(std::optional<SegmentTable> givenTable = std::nullopt);

    // ---- Clear commands (workbench.cpp) ------------------------------------
    void ClearAll();
    void ClearInput();
    void ClearOutput();
    void ClearConstraint(); // "Clear &Constraint"
    void ClearInputGrid(); // "&Clear", "&Input": empties the input grid
    void ClearOutputGrid();
    void ClearConstraintGrid();

    // ---- Grids (workbench.cpp) ----------------------------------------------
    // Typed character code in a grid; a move of the current column in the input
    // or output grid runs that grid's pick.
    void TypeInGrid(Grid& grid, int code);
    void DeleteInGrid(Grid& grid);
    // A cell of a grid selected by click or navigation key.
    void SelectGridCell(Grid& grid, int column);

    // ---- Help (workbench.cpp) -------------------------------------------------
    void OpenHelpContents();
    // The guide at its page "Hnnnnn.htm" of the number given.
    void OpenHelpPage(int number);

    // ---- Correspondence lines (workbench_corr.cpp) ---------------------------
    void ToggleCorrMode(); // the button and "&See relations"
    void PickInputColumn(int column);
    void PickOutputColumn(int column);
    void PairPickedColumns(); // the pairing step
    void ClearLines(); // remove all lines
    void PairOneToOne();
    void PairAlignedSegments(); // lines by the least-cost alignment of the segments
    void TurnCorrModeOn();
    // The lines to draw: the entries whose input column is not -1.
    TPairs VisibleCorrLines() const;

    // ---- Conversions (workbench_convert.cpp) ----------------------------------
    void ConvertInput();
    void ConvertOutput();
    void ConvertConstraintStage();
    void ConvertAll();            // the tool button and "&All (input+output+constraint)"
    void ConvertConstraint();     // "&Constraint"
    void ConvertInputAndOutput(); // "&Input and output"

    // ---- Trees (workbench_trees.cpp) -------------------------------------------
    // The representation a tree's tag selects; nullptr for the violation list.
    TRepresentation* RepresentationOfTag(int tag);
    void TreeDeleteKey(TreeModel& tree);
    void SetCurrentTree(TreeModel& tree); // the tree that took the focus
    void AddRootNode();
    void AddFeatureNode(const std::string& caption);
    void AddProsodicNode(const std::string& submenuCaption, int tag);
    void AddKNode(const std::string& caption);
    void AddRelation(int tag, const std::string& caption);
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
    // A label typed over a tree item.
    void EditTreeLabel(TreeModel& tree, TreeItem* item, const std::string& label);
    // A leaf of the trees' pop-up menu, chosen in the current tree; `submenu`
    // is the caption of the sub-menu holding it.
    void RunPopupItem(const PopupMenuItem& item, const std::string& submenu);

    // ---- Selected nodes (workbench_nodes.cpp) -----------------------------------
    // Each acts on the node items selected in the current tree (under "Nodes"
    // or under "Absent" > "Nodes") and reads the tree back into its
    // representation. The value: every selected node but a ROOT.
    void SetNodesValue(int32_t value);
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
    // True when the candidate or the constraint changed after the list was
    // filled, until Violations fills it again or the list is emptied: the
    // marks shown are then those of forms no longer shown.
    bool ViolationListOutOfDate() const;
    // The list's heading, which says so.
    std::string ViolationListHeading() const;

    // ---- View options (workbench_view.cpp) ------------------------------------
    // How the window shows things, not part of any saved file: typed symbols
    // drawn as their IPA glyphs (on at start), and the diagram pane (hidden
    // at start, so the window keeps its usual layout).
    bool ShowIpa() const { return showIpa_; }
    void SetShowIpa(bool on) { showIpa_ = on; }
    void ToggleShowIpa(); // "Show &IPA": toggles
    bool DiagramShown() const { return diagramShown_; }
    void SetDiagramShown(bool shown) { diagramShown_ = shown; }
    void ToggleDiagram(); // "&Diagram": toggles

    // ---- Library (workbench_library.cpp) ----------------------------------------
    void LoadFromFile();  // File > Load
    void SaveGroup();       // Save > Group
    void SaveConstraint(); // Save > Constraint
    void SaveInput();     // Save > Input
    void SaveOutput();    // Save > Output
    void LoadMenus();
    // Loads from the library menus, by the saved name a leaf carries.
    void LoadConstraintFromMenu(const std::string& savedName);
    void LoadInputFromMenu(const std::string& savedName);
    void LoadOutputFromMenu(const std::string& savedName);
    void LoadGroupFromMenu(const std::string& savedName);
    void UpdateStatusBar();
    // Reads a tree file's text into the tree (its failure message shown), then
    // rebuilds the tree's own representation from it. False when the read stopped.
    bool LoadTreeAndRebuild(TreeModel& tree, std::string_view treeFileText);

    // ---- Tableaux (workbench_tableau.cpp) -----------------------------------------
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

    // The commands that put a new constraint in place of the one shown
    // (conversions, clears, loads) say so here; a constraint edited by hand
    // that they replace is announced in the status line.
    void ConstraintReplaced() { constraintReplaced_ = true; }

private:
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

    TableauDocument tableauDoc_{services_, folders_, Segments, [this] {
        return std::optional<CurrentCandidate>(CurrentCandidate{sgInput.Row(), sgOutput.Row(), VisibleCorrLines()});
    }};
};

} // namespace qm
