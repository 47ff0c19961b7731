#pragma once
// What every window test needs: a temporary program folder holding a copy of
// the segment table, services that answer dialogs from a script and record
// every message, and a shown main window over a fresh workbench.

#include "model/folders.h"
#include "trees/tree_model.h"
#include "ui/main_window.h"
#include "ui/qt_services.h"
#include "ui/text_boundary.h"
#include "workbench/services.h"
#include "workbench/workbench.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace qm_test {

class FakeServices : public qm::Services {
public:
    std::vector<std::string> messages;
    std::deque<std::string> names; // answers to PromptName, in order; "" when exhausted
    std::optional<std::filesystem::path> fileToOpen;
    std::vector<std::string> helpPages;
    std::vector<std::string> promptTitles; // the title of every prompt, in order
    // When set, a prompt opens the program's real name dialog, which the test
    // answers with key events, instead of taking the scripted names.
    bool realPrompts = false;

    void ShowMessage(const std::string& sentence) override { messages.push_back(sentence); }
    std::string PromptName(const std::string& title, const std::string& prompt,
                           const std::string& defaultText) override
    {
        promptTitles.push_back(title);
        if (realPrompts)
            return qm_ui::QtServices(QApplication::activeWindow()).PromptName(title, prompt, defaultText);
        if (names.empty())
            return {};
        std::string name = names.front();
        names.pop_front();
        return name;
    }
    std::optional<std::filesystem::path> ChooseFileToOpen(const std::string&, const std::filesystem::path&) override
    {
        return fileToOpen;
    }
    void OpenHelp(const std::filesystem::path&, const std::string& page) override { helpPages.push_back(page); }
    void OpenWebAddress(const std::string&) override {}
};

using qm_ui::ToPath;

// A window over a fresh workbench whose program folder is a temporary folder.
struct Harness {
    QTemporaryDir folder;
    FakeServices services;
    std::unique_ptr<qm::Workbench> wb;
    std::unique_ptr<qm_ui::MainWindow> window;

    explicit Harness(bool withSegments = true)
    {
        if (withSegments)
            QFile::copy(QStringLiteral(QM_SOURCE_DIR "/data/segments.txt"), folder.filePath("segments.txt"));
        wb = std::make_unique<qm::Workbench>(services, qm::FoldersBesideProgram(ToPath(folder.path())));
        window = std::make_unique<qm_ui::MainWindow>(*wb);
        window->show();
        QApplication::setActiveWindow(window.get());
        (void)QTest::qWaitForWindowActive(window.get());
    }

    template <class T>
    T* Find(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    QAction* Action(const char* name) const { return Find<QAction>(name); }
};

inline QStringList TopLevelLabels(const QTreeWidget& tree)
{
    QStringList labels;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        labels << tree.topLevelItem(i)->text(0);
    return labels;
}

inline const QStringList kHeadings = {"Nodes", "Precedence", "Immediate Precedence", "Dominance",
                                      "Immediate Dominance", "K", "G"};

} // namespace qm_test
