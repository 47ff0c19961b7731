#pragma once
// The platform of a headless run: every message and warning shown is kept in
// order, a prompt, a question about unsaved changes or one about replacing a
// file is answered as Cancel would be, no file is chosen to open or to save,
// and help or web addresses are not opened.

#include "workbench/services.h"

#include <string>
#include <vector>

namespace qm {

class RecordingServices : public Services {
public:
    std::vector<std::string> messages;

    void ShowMessage(const std::string& sentence) override { messages.push_back(sentence); }
    std::string PromptName(const std::string&, const std::string&, const std::string&) override { return ""; }
    UnsavedChanges AskAboutUnsavedChanges(const std::string&) override { return UnsavedChanges::Cancel; }
    bool AskToReplaceFile(const std::string&) override { return false; }
    std::optional<std::filesystem::path> ChooseFileToOpen(const std::string&, const std::filesystem::path&) override
    {
        return std::nullopt;
    }
    void OpenHelp(const std::filesystem::path&, const std::string&) override {}
    void OpenWebAddress(const std::string&) override {}
    std::optional<std::filesystem::path> ChooseFileToSave(const std::string&, const std::string&,
                                                          const std::filesystem::path&, const std::string&) override
    {
        return std::nullopt;
    }
    void ShowWarning(const std::string&, const std::string& sentence) override { messages.push_back(sentence); }
    std::optional<GenerationOptions> AskGenerationOptions(const GenerationRequest&) override { return std::nullopt; }
    void ShowTypology(const TypologyTable&, const std::function<void(TypologyExport)>&) override {}
};

} // namespace qm
