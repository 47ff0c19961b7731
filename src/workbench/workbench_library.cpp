#include "workbench/workbench.h"

#include "library/atomic_file.h"
#include "library/line_files.h"
#include "library/saved_names.h"
#include "library/status_line.h"
#include "library/tree_file.h"
#include "model/read_file.h"
#include "model/text.h"
#include "trees/read_back.h"
#include "workbench/library_messages.h"

#include <system_error>

namespace qm {

namespace {

namespace fs = std::filesystem;

bool FileExists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

// Asks for a saved name. Nothing when the answer is empty or cannot be used,
// after the message that says so.
std::optional<std::string> AskSavedName(Services& services, const std::string& title, const std::string& prompt,
                                        const std::string& emptyNameMessage)
{
    const std::string name = services.PromptName(title, prompt, "");
    if (name.empty()) {
        services.ShowMessage(emptyNameMessage);
        return std::nullopt;
    }
    if (auto refusal = UnusableSavedNameMessage(name)) {
        services.ShowMessage(*refusal);
        return std::nullopt;
    }
    return name;
}

struct FileToWrite {
    fs::path path;
    std::string bytes;
};

// Writes the files in order and stops at the first that cannot be written,
// with its message; the files written before it stay. A folder that could not
// be made is reported on the first file, with the reason it could not be made.
// True when all were written.
bool WriteFiles(Services& services, const std::error_code& folderError, const std::vector<FileToWrite>& files)
{
    if (folderError && !files.empty()) {
        const std::string firstPath = files.front().path.string();
        services.ShowMessage(FormatMessage(kCannotCreateFileFormat, {firstPath, folderError.message()}));
        return false;
    }
    for (const FileToWrite& file : files) {
        if (auto failure = WriteFileAtomically(file.path, file.bytes)) {
            services.ShowMessage(*failure);
            return false;
        }
    }
    return true;
}

struct SingleSave {
    const char* title;
    const char* prompt;
    const char* emptyNameMessage;
    const char* treeExtension;
    const char* textExtension;
};

constexpr SingleSave kSaveConstraint{kConstraintNameTitle, kConstraintNamePrompt, kNoConstraintNameMessage,
                                     kExtConstraint, kExtConstraintText};
constexpr SingleSave kSaveInput{kInputNameTitle, "", kNoInputNameMessage, kExtInput, kExtInputText};
constexpr SingleSave kSaveOutput{kOutputNameTitle, "", kNoOutputNameMessage, kExtOutput, kExtOutputText};

// The bytes of a saved form's two files, all read before anything changes, so
// that a file that cannot be read leaves the tree, the grid and the
// representation as they were, and in agreement.
struct FormFiles {
    std::string tree;
    std::optional<std::string> textLine; // nothing when there is no text-line file
};

// Reads the tree file and, when it exists, the text-line file. Nothing, after
// the message, when either cannot be read.
std::optional<FormFiles> ReadFormFiles(Services& services, const fs::path& treeFile, const fs::path& textFile)
{
    FormFiles files;
    FileBytes tree = ReadWholeFile(treeFile);
    if (!tree.ok) {
        services.ShowMessage(tree.message);
        return std::nullopt;
    }
    files.tree = std::move(tree.bytes);
    // A missing text-line file is no error: the grid keeps its cells.
    if (FileExists(textFile)) {
        FileBytes text = ReadWholeFile(textFile);
        if (!text.ok) {
            services.ShowMessage(text.message);
            return std::nullopt;
        }
        files.textLine = std::move(text.bytes);
    }
    return files;
}

// Fills the grid from the first line of a text-line file (LoadFileToSG); an
// empty file, or none, leaves the grid as it was.
void LoadFileToSG(const std::optional<std::string>& textLine, Grid& grid)
{
    if (!textLine)
        return;
    const std::vector<std::string> lines = SplitLines(*textLine, /*stopAtNul=*/true);
    if (!lines.empty())
        grid.FillFromLine(lines.front());
}

// Reads the tree file's text into the tree; false, after the message, when the read stopped.
bool ReadTreeShowingFailure(Services& services, std::string_view treeText, TreeModel& tree)
{
    if (auto failure = ReadTreeText(treeText, tree)) {
        services.ShowMessage(*failure);
        return false;
    }
    return true;
}

// A tree that does not read back keeps what was read, with the message; the
// command goes on, as after a Delete in the tree.
void RebuildFromTree(Services& services, const TreeModel& tree, TRepresentation& rep)
{
    if (!ProcessTV(tree, rep))
        services.ShowMessage(kReadBackFailedMessage);
}

// The steps shared by File > Load and the library menus' single loads: the
// files read, then the tree, the typed form and the representation. False
// when a step stopped.
bool LoadSingleItem(Services& services, const fs::path& treeFile, const fs::path& textFile, TreeModel& tree,
                    Grid& grid, TRepresentation& rep)
{
    const std::optional<FormFiles> files = ReadFormFiles(services, treeFile, textFile);
    if (!files)
        return false;
    if (!ReadTreeShowingFailure(services, files->tree, tree))
        return false;
    LoadFileToSG(files->textLine, grid);
    RebuildFromTree(services, tree, rep);
    return true;
}

// The extension of the file name: from its last "." to its end, or nothing.
std::string ExtensionOf(const fs::path& path)
{
    const std::string name = path.filename().string();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.string() + suffix); }

} // namespace

// ---- Saving -------------------------------------------------------------------

namespace {

void SaveSingle(Workbench& wb, const SingleSave& words, const TreeModel& tree, const Grid& grid)
{
    Services& services = wb.GetServices();
    const fs::path& folder = wb.GetFolders().save;
    const std::error_code folderError = MakeFolder(folder);
    const std::optional<std::string> name =
        AskSavedName(services, words.title, words.prompt, words.emptyNameMessage);
    if (!name)
        return;
    const std::vector<FileToWrite> files{
        {SavedFilePath(folder, *name, words.treeExtension), TreeFileText(tree)},
        {SavedFilePath(folder, *name, words.textExtension), TextLineFileText(grid.GridText())},
    };
    if (WriteFiles(services, folderError, files))
        wb.LoadMenus();
}

} // namespace

void Workbench::Constraint2Click() { SaveSingle(*this, kSaveConstraint, tvConstraint, sgConstraint); }
void Workbench::Input2Click() { SaveSingle(*this, kSaveInput, tvInput, sgInput); }
void Workbench::Ouptut1Click() { SaveSingle(*this, kSaveOutput, tvOutput, sgOutput); }

void Workbench::All4Click()
{
    // The groups folder lies inside the save folder: its own failure tells why.
    MakeFolder(folders_.save);
    const std::optional<std::string> name = AskSavedName(services_, kGroupNameTitle, "", kNoGroupNameMessage);
    if (!name)
        return;
    const fs::path folder = GroupsFolder(folders_);
    const std::error_code folderError = MakeFolder(folder);
    const std::vector<FileToWrite> files{
        {SavedFilePath(folder, *name, kExtConstraint), TreeFileText(tvConstraint)},
        {SavedFilePath(folder, *name, kExtInput), TreeFileText(tvInput)},
        {SavedFilePath(folder, *name, kExtOutput), TreeFileText(tvOutput)},
        {SavedFilePath(folder, *name, kExtConstraintText), TextLineFileText(sgConstraint.GridText())},
        {SavedFilePath(folder, *name, kExtInputText), TextLineFileText(sgInput.GridText())},
        {SavedFilePath(folder, *name, kExtOutputText), TextLineFileText(sgOutput.GridText())},
        {SavedFilePath(folder, *name, kExtCorrespondence), CorrespondenceFileText(corrCols_)},
    };
    if (WriteFiles(services_, folderError, files))
        LoadMenus();
}

// ---- Loading --------------------------------------------------------------------

void Workbench::Fromfile1Click()
{
    NameCommand("Load");
    const std::optional<fs::path> chosen = services_.ChooseFileToOpen(kLoadFileFilter, folders_.save);
    if (!chosen || chosen->empty())
        return;
    const std::string extension = ExtensionOf(*chosen);
    const fs::path textFile = WithSuffix(*chosen, "Txt");
    if (extension == kExtConstraint) {
        ConstraintReplaced();
        if (LoadSingleItem(services_, *chosen, textFile, tvConstraint, sgConstraint, Constraint))
            RecordFormColumns(kTagConstraint);
    } else if (extension == kExtInput) {
        if (LoadSingleItem(services_, *chosen, textFile, tvInput, sgInput, Candidate.Input))
            RecordFormColumns(kTagInput);
    } else if (extension == kExtOutput) {
        if (LoadSingleItem(services_, *chosen, textFile, tvOutput, sgOutput, Candidate.Output))
            RecordFormColumns(kTagOutput);
    }
}

bool Workbench::LoadTreeAndRebuild(TreeModel& tree, std::string_view treeFileText)
{
    if (!ReadTreeShowingFailure(services_, treeFileText, tree))
        return false;
    if (TRepresentation* rep = RepresentationOfTag(tree.Tag()))
        RebuildFromTree(services_, tree, *rep);
    return true;
}

// ---- Library menus -----------------------------------------------------------------

void Workbench::LoadMenus()
{
    BuildLibraryMenus(menus_, folders_);
    ++menusRevision_;
}

namespace {

struct SingleLoad {
    const char* treeExtension;
    const char* textExtension;
    const char* notFoundMessage;
};

constexpr SingleLoad kLoadConstraint{kExtConstraint, kExtConstraintText, kConstraintNotFoundMessage};
constexpr SingleLoad kLoadInput{kExtInput, kExtInputText, kInputNotFoundMessage};
constexpr SingleLoad kLoadOutput{kExtOutput, kExtOutputText, kOutputNotFoundMessage};

// Loads a saved single item by name; on success the status name becomes the
// saved name. False when nothing was loaded or a step stopped.
bool LoadSavedItem(Workbench& wb, const SingleLoad& load, const std::string& savedName, TreeModel& tree,
                   Grid& grid, TRepresentation& rep)
{
    Services& services = wb.GetServices();
    const fs::path& folder = wb.GetFolders().save;
    const fs::path treeFile = SavedFilePath(folder, savedName, load.treeExtension);
    if (!FileExists(treeFile)) {
        services.ShowMessage(load.notFoundMessage);
        return false;
    }
    return LoadSingleItem(services, treeFile, SavedFilePath(folder, savedName, load.textExtension), tree, grid,
                          rep);
}

} // namespace

void Workbench::p1Click(const std::string& savedName) { LoadConstraint(savedName); }

bool Workbench::LoadConstraint(const std::string& savedName)
{
    NameCommand("Load Constraint");
    ConstraintReplaced();
    if (!LoadSavedItem(*this, kLoadConstraint, savedName, tvConstraint, sgConstraint, Constraint))
        return false;
    RecordFormColumns(kTagConstraint);
    ConstraintName = savedName;
    statusSources_.Constraint = savedName;
    UpdateStatusBar();
    return true;
}

void Workbench::InputsClick(const std::string& savedName)
{
    NameCommand("Load Input");
    if (!LoadSavedItem(*this, kLoadInput, savedName, tvInput, sgInput, Candidate.Input))
        return;
    RecordFormColumns(kTagInput);
    InputName = savedName;
    statusSources_.Input = savedName;
    UpdateStatusBar();
}

void Workbench::OutputsClick(const std::string& savedName)
{
    NameCommand("Load Output");
    if (!LoadSavedItem(*this, kLoadOutput, savedName, tvOutput, sgOutput, Candidate.Output))
        return;
    RecordFormColumns(kTagOutput);
    OutputName = savedName;
    statusSources_.Output = savedName;
    UpdateStatusBar();
}

namespace {

// Every file of a group, read before anything changes.
struct GroupFiles {
    std::optional<std::string> correspondence; // nothing when there is no correspondence file
    FormFiles output, input, constraint;
};

std::optional<GroupFiles> ReadGroupFiles(Services& services, const fs::path& folder, const std::string& name)
{
    GroupFiles files;
    const fs::path corrFile = SavedFilePath(folder, name, kExtCorrespondence);
    if (FileExists(corrFile)) {
        FileBytes corr = ReadWholeFile(corrFile);
        if (!corr.ok) {
            services.ShowMessage(corr.message);
            return std::nullopt;
        }
        files.correspondence = std::move(corr.bytes);
    }
    const std::pair<FormFiles*, std::pair<const char*, const char*>> forms[] = {
        {&files.output, {kExtOutput, kExtOutputText}},
        {&files.input, {kExtInput, kExtInputText}},
        {&files.constraint, {kExtConstraint, kExtConstraintText}},
    };
    for (const auto& [form, extensions] : forms) {
        std::optional<FormFiles> read = ReadFormFiles(services, SavedFilePath(folder, name, extensions.first),
                                                      SavedFilePath(folder, name, extensions.second));
        if (!read)
            return std::nullopt;
        *form = std::move(*read);
    }
    return files;
}

// A group's form: the tree view is emptied first, so a tree file too deep
// somewhere leaves only the items before that line.
bool LoadGroupForm(Services& services, const FormFiles& files, TreeModel& tree, Grid& grid)
{
    tree.Clear();
    if (!ReadTreeShowingFailure(services, files.tree, tree))
        return false;
    LoadFileToSG(files.textLine, grid);
    return true;
}

} // namespace

void Workbench::GroupsClick(const std::string& savedName)
{
    NameCommand("Load Group");
    ConstraintReplaced();
    const fs::path folder = GroupsFolder(folders_);
    // The menu lists the groups' constraints, but the output is the file whose
    // absence stops the load before anything changes.
    if (!FileExists(SavedFilePath(folder, savedName, kExtOutput))) {
        services_.ShowMessage(kGroupNotFoundMessage);
        return;
    }
    const std::optional<GroupFiles> files = ReadGroupFiles(services_, folder, savedName);
    if (!files)
        return;
    if (files->correspondence) {
        TPairs lines;
        const std::optional<std::string> failure = ReadCorrespondenceText(*files->correspondence, lines);
        SetCorrCols(std::move(lines)); // the lines read before a bad one stay, and the strip shows them
        if (failure) {
            services_.ShowMessage(*failure);
            return;
        }
        TurnCorrModeOn();
        DrawTempCorr();
    }
    if (!LoadGroupForm(services_, files->output, tvOutput, sgOutput))
        return;
    if (!LoadGroupForm(services_, files->input, tvInput, sgInput))
        return;
    if (!LoadGroupForm(services_, files->constraint, tvConstraint, sgConstraint))
        return;
    RebuildFromTree(services_, tvOutput, Candidate.Output);
    RebuildFromTree(services_, tvInput, Candidate.Input);
    RebuildFromTree(services_, tvConstraint, Constraint);
    for (int tag : {kTagInput, kTagOutput, kTagConstraint})
        RecordFormColumns(tag);
    InputName.clear();
    OutputName.clear();
    ConstraintName.clear();
    GroupName = savedName;
    statusSources_ = StatusSources{savedName, "", "", ""};
    UpdateStatusBar();
}

// ---- Status line -----------------------------------------------------------------------

void Workbench::UpdateStatusBar()
{
    for (std::string* name : {&GroupName, &InputName, &OutputName, &ConstraintName})
        *name = StatusName(*name);
    ShowStatus(StatusLineText(GroupName, InputName, OutputName, ConstraintName));
}

namespace {

// Whether the tree and the grid show what a saved form's files hold: the tree
// file read as a load reads it, and the text of the text-line file (when it is
// there and not empty, since a load then keeps the grid). A file that cannot be read
// counts as holding something else.
bool ShowsSavedForm(const fs::path& treeFile, const fs::path& textFile, const TreeModel& tree, const Grid& grid)
{
    const FileBytes saved = ReadWholeFile(treeFile);
    if (!saved.ok)
        return false;
    TreeModel read(tree.Tag());
    if (ReadTreeText(saved.bytes, read) || TreeFileText(read) != TreeFileText(tree))
        return false;
    if (!FileExists(textFile))
        return true;
    const FileBytes text = ReadWholeFile(textFile);
    if (!text.ok)
        return false;
    const std::vector<std::string> lines = SplitLines(text.bytes, /*stopAtNul=*/true);
    if (lines.empty())
        return true;
    // As a save writes it: the text of the cells, wherever they stand.
    Grid expected;
    expected.FillFromLine(lines.front());
    return expected.GridText() == grid.GridText();
}

// Whether the lines drawn are those of a group's correspondence file (a group
// without one keeps the lines drawn before, so they are its own).
bool ShowsSavedLines(const fs::path& corrFile, const TPairs& lines)
{
    if (!FileExists(corrFile))
        return true;
    const FileBytes saved = ReadWholeFile(corrFile);
    TPairs read;
    return saved.ok && !ReadCorrespondenceText(saved.bytes, read) && read == lines;
}

} // namespace

Workbench::ChangedSavedForms Workbench::FindChangedSavedForms(const StatusSources& sources) const
{
    ChangedSavedForms changed;
    const fs::path& save = folders_.save;
    auto differs = [](const std::string& name, const fs::path& folder, const SingleLoad& load, const TreeModel& tree,
                      const Grid& grid) {
        return !name.empty() && !ShowsSavedForm(SavedFilePath(folder, name, load.treeExtension),
                                                SavedFilePath(folder, name, load.textExtension), tree, grid);
    };
    changed.constraint = differs(sources.Constraint, save, kLoadConstraint, tvConstraint, sgConstraint);
    changed.input = differs(sources.Input, save, kLoadInput, tvInput, sgInput);
    changed.output = differs(sources.Output, save, kLoadOutput, tvOutput, sgOutput);
    if (!sources.Group.empty()) {
        const fs::path groups = GroupsFolder(folders_);
        changed.group = differs(sources.Group, groups, kLoadConstraint, tvConstraint, sgConstraint) ||
                        differs(sources.Group, groups, kLoadInput, tvInput, sgInput) ||
                        differs(sources.Group, groups, kLoadOutput, tvOutput, sgOutput) ||
                        !ShowsSavedLines(SavedFilePath(groups, sources.Group, kExtCorrespondence), corrCols_);
    }
    return changed;
}

} // namespace qm
