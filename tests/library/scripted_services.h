#pragma once
// A Services stand-in for the save and load commands: prompts are answered
// from a script, the file dialog returns a set choice, and every message,
// prompt and dialog is recorded so a test can check the exact words.

#include "workbench/services.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm::testing {

class ScriptedServices : public Services {
public:
    struct Prompt {
        std::string title, prompt, defaultText;
        bool operator==(const Prompt&) const = default;
    };
    struct FileDialog {
        std::string filter;
        std::filesystem::path startFolder;
    };

    std::deque<std::string> nameAnswers; // Cancel (empty text) once used up
    std::optional<std::filesystem::path> fileChoice;

    std::vector<std::string> messages;
    std::vector<Prompt> prompts;
    std::vector<FileDialog> fileDialogs;

    void ShowMessage(const std::string& sentence) override { messages.push_back(sentence); }

    std::string PromptName(const std::string& title, const std::string& prompt,
                           const std::string& defaultText) override
    {
        prompts.push_back({title, prompt, defaultText});
        if (nameAnswers.empty())
            return "";
        std::string answer = nameAnswers.front();
        nameAnswers.pop_front();
        return answer;
    }

    std::optional<std::filesystem::path> ChooseFileToOpen(const std::string& filter,
                                                          const std::filesystem::path& startFolder) override
    {
        fileDialogs.push_back({filter, startFolder});
        return fileChoice;
    }

    void OpenHelp(const std::filesystem::path&, const std::string&) override {}
    void OpenWebAddress(const std::string&) override {}
};

} // namespace qm::testing
