#pragma once
// What commands ask of the platform. The core never opens a dialog itself:
// the Qt front end answers with real dialogs, the CLI and the tests with fakes.

#include <filesystem>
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
};

} // namespace qm
