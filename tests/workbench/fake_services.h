#pragma once
// A recording stand-in for the platform: keeps every message shown, answers
// name prompts from a queue (empty text, as Cancel, once the queue is used
// up), returns a scripted file choice, and records help and web requests.

#include "workbench/services.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm::testing {

class FakeServices : public Services {
public:
    std::vector<std::string> messages;
    std::deque<std::string> promptAnswers;
    std::optional<std::filesystem::path> fileChoice;

    struct Prompt {
        std::string title, prompt, defaultText;
        bool operator==(const Prompt&) const = default;
    };
    std::vector<Prompt> prompts;
    struct FileRequest {
        std::string filter;
        std::filesystem::path startFolder;
    };
    std::vector<FileRequest> fileRequests;
    std::vector<std::pair<std::filesystem::path, std::string>> helpRequests;
    std::vector<std::string> webAddresses;

    void ShowMessage(const std::string& sentence) override { messages.push_back(sentence); }

    std::string PromptName(const std::string& title, const std::string& prompt,
                           const std::string& defaultText) override
    {
        prompts.push_back({title, prompt, defaultText});
        if (promptAnswers.empty())
            return "";
        std::string answer = promptAnswers.front();
        promptAnswers.pop_front();
        return answer;
    }

    std::optional<std::filesystem::path> ChooseFileToOpen(const std::string& filter,
                                                          const std::filesystem::path& startFolder) override
    {
        fileRequests.push_back({filter, startFolder});
        return fileChoice;
    }

    void OpenHelp(const std::filesystem::path& helpFile, const std::string& page) override
    {
        helpRequests.emplace_back(helpFile, page);
    }

    void OpenWebAddress(const std::string& address) override { webAddresses.push_back(address); }
};

} // namespace qm::testing
