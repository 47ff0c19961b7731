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

#include <stdexcept>
#include <string>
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

// The three forms saved and loaded one at a time, a row each: their files,
// the words of their save prompt, the sentence for a saved name whose file is
// gone, and the name of the load in the undo history.
struct SingleForm {
    int tag; // which tree, grid and representation
    const char* treeExtension;
    const char* textExtension;
    const char* saveTitle;
    const char* savePrompt;
    const char* emptyNameMessage;
    const char* notFoundMessage;
    const char* loadCommand;
};

constexpr SingleForm kSingleForms[] = {
    {kTagConstraint, kExtConstraint, kExtConstraintText, kConstraintNameTitle, kConstraintNamePrompt,
     kNoConstraintNameMessage, kConstraintNotFoundMessage, "Load Constraint"},
    {kTagInput, kExtInput, kExtInputText, kInputNameTitle, "", kNoInputNameMessage, kInputNotFoundMessage,
     "Load Input"},
    {kTagOutput, kExtOutput, kExtOutputText, kOutputNameTitle, "", kNoOutputNameMessage, kOutputNotFoundMessage,
     "Load Output"},
};

const SingleForm& SingleFormOfTag(int tag)
{
    for (const SingleForm& form : kSingleForms)
        if (form.tag == tag)
            return form;
    throw std::logic_error("no single form has tag " + std::to_string(tag));
}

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
    if (!ReadRepresentationFromTree(tree, rep))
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

void SaveSingle(Workbench& wb, const SingleForm& form, const TreeModel& tree, const Grid& grid)
{
    Services& services = wb.GetServices();
    const fs::path& folder = wb.GetFolders().save;
    const std::error_code folderError = MakeFolder(folder);
    const std::optional<std::string> name =
        AskSavedName(services, form.saveTitle, form.savePrompt, form.emptyNameMessage);
    if (!name)
        return;
    const std::vector<FileToWrite> files{
        {SavedFilePath(folder, *name, form.treeExtension), TreeFileText(tree)},
        {SavedFilePath(folder, *name, form.textExtension), TextLineFileText(grid.GridText())},
    };
    if (WriteFiles(services, folderError, files))
        wb.Run(Command::LoadMenus);
}

} // namespace

Workbench::SingleFormParts Workbench::PartsOfTag(int tag)
{
    switch (tag) {
    case kTagConstraint: return {tvConstraint, sgConstraint, constraint_, constraintName_, statusSources_.Constraint};
    case kTagInput: return {tvInput, sgInput, candidate_.Input, inputName_, statusSources_.Input};
    case kTagOutput: return {tvOutput, sgOutput, candidate_.Output, outputName_, statusSources_.Output};
    }
    throw std::logic_error("no single form has tag " + std::to_string(tag));
}

void Workbench::SaveForm(int tag)
{
    const SingleFormParts parts = PartsOfTag(tag);
    SaveSingle(*this, SingleFormOfTag(tag), parts.tree, parts.grid);
}

void Workbench::SaveConstraint() { SaveForm(kTagConstraint); }
void Workbench::SaveInput() { SaveForm(kTagInput); }
void Workbench::SaveOutput() { SaveForm(kTagOutput); }

void Workbench::SaveGroup()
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

void Workbench::LoadFromFile()
{
    NameCommand("Load");
    const std::optional<fs::path> chosen = services_.ChooseFileToOpen(kLoadFileFilter, folders_.save);
    if (!chosen || chosen->empty())
        return;
    const std::string extension = ExtensionOf(*chosen);
    for (const SingleForm& form : kSingleForms) {
        if (extension != form.treeExtension)
            continue;
        if (form.tag == kTagConstraint)
            ConstraintReplaced();
        const SingleFormParts parts = PartsOfTag(form.tag);
        if (LoadSingleItem(services_, *chosen, WithSuffix(*chosen, "Txt"), parts.tree, parts.grid, parts.rep))
            RecordFormColumns(form.tag);
        return;
    }
}

bool Workbench::LoadTreeAndRebuild(const TreeModel& shown, std::string_view treeFileText)
{
    bool read = false;
    Run([&] {
        TreeModel& tree = OwnTree(shown);
        read = ReadTreeShowingFailure(services_, treeFileText, tree);
        if (!read)
            return;
        if (TRepresentation* rep = OwnRepresentation(tree.Tag()))
            RebuildFromTree(services_, tree, *rep);
    });
    return read;
}

// ---- Library menus -----------------------------------------------------------------

void Workbench::LoadMenus()
{
    BuildLibraryMenus(menus_, folders_);
    ++menusRevision_;
}

namespace {

} // namespace

// A saved single form loaded by name; on success the status name becomes the
// saved name. False when nothing was loaded or a step stopped.
bool Workbench::LoadSavedForm(int tag, const std::string& savedName)
{
    const SingleForm& form = SingleFormOfTag(tag);
    NameCommand(form.loadCommand);
    if (tag == kTagConstraint)
        ConstraintReplaced();
    const fs::path treeFile = SavedFilePath(folders_.save, savedName, form.treeExtension);
    if (!FileExists(treeFile)) {
        services_.ShowMessage(form.notFoundMessage);
        return false;
    }
    const SingleFormParts parts = PartsOfTag(tag);
    if (!LoadSingleItem(services_, treeFile, SavedFilePath(folders_.save, savedName, form.textExtension),
                        parts.tree, parts.grid, parts.rep))
        return false;
    RecordFormColumns(tag);
    parts.name = savedName;
    parts.statusSource = savedName;
    UpdateStatusBar();
    return true;
}

bool Workbench::LoadConstraint(const std::string& savedName) { return LoadSavedForm(kTagConstraint, savedName); }
void Workbench::LoadConstraintFromMenu(const std::string& savedName) { Run([&] { LoadSavedForm(kTagConstraint, savedName); }); }
void Workbench::LoadInputFromMenu(const std::string& savedName) { Run([&] { LoadSavedForm(kTagInput, savedName); }); }
void Workbench::LoadOutputFromMenu(const std::string& savedName) { Run([&] { LoadSavedForm(kTagOutput, savedName); }); }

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

void Workbench::LoadGroupFromMenu(const std::string& savedName)
{
    Run([&] {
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
            PairPickedColumns();
        }
        if (!LoadGroupForm(services_, files->output, tvOutput, sgOutput))
            return;
        if (!LoadGroupForm(services_, files->input, tvInput, sgInput))
            return;
        if (!LoadGroupForm(services_, files->constraint, tvConstraint, sgConstraint))
            return;
        RebuildFromTree(services_, tvOutput, candidate_.Output);
        RebuildFromTree(services_, tvInput, candidate_.Input);
        RebuildFromTree(services_, tvConstraint, constraint_);
        for (int tag : {kTagInput, kTagOutput, kTagConstraint})
            RecordFormColumns(tag);
        inputName_.clear();
        outputName_.clear();
        constraintName_.clear();
        groupName_ = savedName;
        statusSources_ = StatusSources{savedName, "", "", ""};
        UpdateStatusBar();
    });
}

// ---- Status line -----------------------------------------------------------------------

void Workbench::UpdateStatusBar()
{
    for (std::string* name : {&groupName_, &inputName_, &outputName_, &constraintName_})
        *name = StatusName(*name);
    ShowStatus(StatusLineText(groupName_, inputName_, outputName_, constraintName_));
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
    auto differs = [](const std::string& name, const fs::path& folder, int tag, const TreeModel& tree,
                      const Grid& grid) {
        const SingleForm& form = SingleFormOfTag(tag);
        return !name.empty() && !ShowsSavedForm(SavedFilePath(folder, name, form.treeExtension),
                                                SavedFilePath(folder, name, form.textExtension), tree, grid);
    };
    changed.constraint = differs(sources.Constraint, save, kTagConstraint, tvConstraint, sgConstraint);
    changed.input = differs(sources.Input, save, kTagInput, tvInput, sgInput);
    changed.output = differs(sources.Output, save, kTagOutput, tvOutput, sgOutput);
    if (!sources.Group.empty()) {
        const fs::path groups = GroupsFolder(folders_);
        changed.group = differs(sources.Group, groups, kTagConstraint, tvConstraint, sgConstraint) ||
                        differs(sources.Group, groups, kTagInput, tvInput, sgInput) ||
                        differs(sources.Group, groups, kTagOutput, tvOutput, sgOutput) ||
                        !ShowsSavedLines(SavedFilePath(groups, sources.Group, kExtCorrespondence), corrCols_);
    }
    return changed;
}

} // namespace qm
