#pragma once
// What commands ask of the platform. The core never opens a dialog itself:
// the Qt front end answers with real dialogs, the CLI and the tests with fakes.

#include "workbench/tableau_dialogs.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace qm {

// The answers to a question about changes that are not saved yet.
enum class UnsavedChanges { Save, Discard, Cancel };

class Services {
public:
    virtual ~Services() = default;

    // A message box with one sentence and an OK button.
    virtual void ShowMessage(const std::string& sentence) = 0;

    // A prompt for a name; Cancel gives the empty text.
    virtual std::string PromptName(const std::string& title, const std::string& prompt,
                                   const std::string& defaultText) = 0;

    // A question about changes not saved yet, answered Save, Discard or Cancel.
    virtual UnsavedChanges AskAboutUnsavedChanges(const std::string& question) = 0;

    // Asked before a file that is there is replaced ("The file "NAME" already
    // exists. Replace it?"): true for Replace, false for Cancel.
    virtual bool AskToReplaceFile(const std::string& question) = 0;

    // A file-open dialog. The filter text lists name|pattern pairs joined by "|".
    virtual std::optional<std::filesystem::path> ChooseFileToOpen(const std::string& filter,
                                                                  const std::filesystem::path& startFolder) = 0;

    // Opens the help file at its contents (empty page) or at the named page.
    virtual void OpenHelp(const std::filesystem::path& helpFile, const std::string& page) = 0;

    // Opens a web address in the user's browser.
    virtual void OpenWebAddress(const std::string& address) = 0;

    // A save dialog with its own title, opened in the start folder with the
    // suggested name filled in (none when empty); the filter as for
    // ChooseFileToOpen. It never asks about replacing a file: the caller asks
    // of the name it will write (file_replace.h), which may still lack the
    // extension here. Nothing on Cancel.
    virtual std::optional<std::filesystem::path> ChooseFileToSave(const std::string& title, const std::string& filter,
                                                                  const std::filesystem::path& startFolder,
                                                                  const std::string& suggestedName) = 0;

    // A warning box with a title of its own, one sentence and an OK button,
    // for a failure of a window's own action (a figure not written).
    virtual void ShowWarning(const std::string& title, const std::string& sentence) = 0;

    // The options of candidates generated from one input, in a dialog that
    // shows live what they give; nothing on Cancel.
    virtual std::optional<GenerationOptions> AskGenerationOptions(const GenerationRequest& request) = 0;

    // The typology in a window of its own until the user closes it; each
    // export chosen there runs `exportAs` while the window stays open.
    virtual void ShowTypology(const TypologyTable& table, const std::function<void(TypologyExport)>& exportAs) = 0;
};

} // namespace qm
