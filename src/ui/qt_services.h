#pragma once
// The platform services of the desktop program: real dialogs for the core's
// messages, prompts and file choice, the help viewer and the web browser.

#include "workbench/services.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qm_ui {

// Turns the core's filter text, name|pattern pairs joined by "|", into a file
// dialog filter: "Constraints|*.constraint|Inputs|*.input" gives
// "Constraints (*.constraint);;Inputs (*.input)". A name without a pattern
// is kept as a filter of its own name.
QString FileDialogFilter(const std::string& filter);

class QtServices : public qm::Services {
public:
    // Dialogs are centred on the parent; it may be set after construction,
    // because the window is created after the workbench that uses these services.
    explicit QtServices(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowMessage(const std::string& sentence) override;
    std::string PromptName(const std::string& title, const std::string& prompt,
                           const std::string& defaultText) override;
    qm::UnsavedChanges AskAboutUnsavedChanges(const std::string& question) override;
    bool AskToReplaceFile(const std::string& question) override;
    std::optional<std::filesystem::path> ChooseFileToOpen(const std::string& filter,
                                                          const std::filesystem::path& startFolder) override;
    void OpenHelp(const std::filesystem::path& helpFile, const std::string& page) override;
    void OpenWebAddress(const std::string& address) override;
    std::optional<std::filesystem::path> ChooseFileToSave(const std::string& title, const std::string& filter,
                                                          const std::filesystem::path& startFolder,
                                                          const std::string& suggestedName) override;
    void ShowWarning(const std::string& title, const std::string& sentence) override;
    std::optional<qm::GenerationOptions> AskGenerationOptions(const qm::GenerationRequest& request) override;
    void ShowTypology(const qm::TypologyTable& table,
                      const std::function<void(qm::TypologyExport)>& exportAs) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace qm_ui
