#pragma once
// The one scripted stand-in for the platform, for the workbench tests and the
// window tests alike: keeps every message shown, answers name prompts from a
// queue (empty text, as Cancel, once the queue is used up) or hands them to a
// function of the test's, answers questions about unsaved changes from a queue
// (Discard once it is used up, so that a test that does not expect the
// question goes on as before it was asked), answers questions about replacing
// a file from a queue (Replace once it is used up, for the same reason), returns a scripted file choice,
// answers save dialogs from a queue (Cancel once it is used up), keeps every
// warning with its title, and records help and web requests. The generation
// dialog keeps each request and answers from a queue (Cancel once it is used
// up); a typology shown is kept, and the exports queued are chosen from it.

#include "workbench/services.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm::testing {

class FakeServices : public Services {
public:
    std::vector<std::string> messages;
    std::deque<std::string> promptAnswers;
    // When set, answers every prompt instead of the queue (a window test opens
    // the program's real name dialog here and answers it with key events).
    std::function<std::string(const std::string& title, const std::string& prompt, const std::string& defaultText)>
        answerPrompt;
    std::optional<std::filesystem::path> fileChoice;
    std::deque<UnsavedChanges> unsavedAnswers;
    std::vector<std::string> unsavedQuestions;
    // Answers to "Replace it?": true for Replace; Replace once the queue is used up.
    std::deque<bool> replaceAnswers;
    std::vector<std::string> replaceQuestions;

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
    // Answers to save dialogs in order: a file for a name chosen, nothing for Cancel.
    std::deque<std::optional<std::filesystem::path>> saveChoices;
    struct SaveRequest {
        std::string title, filter;
        std::filesystem::path startFolder;
        std::string suggestedName;
        bool operator==(const SaveRequest&) const = default;
    };
    std::vector<SaveRequest> saveRequests;
    struct Warning {
        std::string title, sentence;
        bool operator==(const Warning&) const = default;
    };
    std::vector<Warning> warnings;

    std::vector<GenerationRequest> generationRequests;
    std::deque<std::optional<GenerationOptions>> generationAnswers;
    std::vector<TypologyTable> typologies;
    std::deque<TypologyExport> typologyExports; // chosen, in order, from the next typology shown

    void ShowMessage(const std::string& sentence) override { messages.push_back(sentence); }

    std::string PromptName(const std::string& title, const std::string& prompt,
                           const std::string& defaultText) override
    {
        prompts.push_back({title, prompt, defaultText});
        if (answerPrompt)
            return answerPrompt(title, prompt, defaultText);
        if (promptAnswers.empty())
            return "";
        std::string answer = promptAnswers.front();
        promptAnswers.pop_front();
        return answer;
    }

    UnsavedChanges AskAboutUnsavedChanges(const std::string& question) override
    {
        unsavedQuestions.push_back(question);
        if (unsavedAnswers.empty())
            return UnsavedChanges::Discard;
        const UnsavedChanges answer = unsavedAnswers.front();
        unsavedAnswers.pop_front();
        return answer;
    }

    bool AskToReplaceFile(const std::string& question) override
    {
        replaceQuestions.push_back(question);
        if (replaceAnswers.empty())
            return true;
        const bool answer = replaceAnswers.front();
        replaceAnswers.pop_front();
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

    std::optional<std::filesystem::path> ChooseFileToSave(const std::string& title, const std::string& filter,
                                                          const std::filesystem::path& startFolder,
                                                          const std::string& suggestedName) override
    {
        saveRequests.push_back({title, filter, startFolder, suggestedName});
        if (saveChoices.empty())
            return std::nullopt;
        std::optional<std::filesystem::path> answer = saveChoices.front();
        saveChoices.pop_front();
        return answer;
    }

    void ShowWarning(const std::string& title, const std::string& sentence) override
    {
        warnings.push_back({title, sentence});
    }

    std::optional<GenerationOptions> AskGenerationOptions(const GenerationRequest& request) override
    {
        generationRequests.push_back(request);
        if (generationAnswers.empty())
            return std::nullopt;
        std::optional<GenerationOptions> answer = generationAnswers.front();
        generationAnswers.pop_front();
        return answer;
    }

    void ShowTypology(const TypologyTable& table, const std::function<void(TypologyExport)>& exportAs) override
    {
        typologies.push_back(table);
        while (!typologyExports.empty()) {
            const TypologyExport chosen = typologyExports.front();
            typologyExports.pop_front();
            exportAs(chosen);
        }
    }

    std::vector<std::string> PromptTitles() const
    {
        std::vector<std::string> titles;
        for (const Prompt& prompt : prompts)
            titles.push_back(prompt.title);
        return titles;
    }

    std::vector<std::string> HelpPages() const
    {
        std::vector<std::string> pages;
        for (const auto& request : helpRequests)
            pages.push_back(request.second);
        return pages;
    }
};

} // namespace qm::testing
