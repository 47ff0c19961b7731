#pragma once
// The help viewer: a window that shows the pages of the compiled user guide
// (quillmark.qch beside the program), with its contents and index beside them.
// One viewer is made on first use and reused; it does not block the main window.

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QTextBrowser;
class QTabWidget;

namespace qm_ui {

// Opens the help file at its contents (empty page) or at the named page, for
// example "H00042.htm". A help file that is missing or cannot be read shows
// nothing at all.
void ShowHelp(const QString& helpFile, const QString& page, QWidget* parent);

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    ~HelpViewer() override;

    // Makes the help file the one shown; false when it cannot be used. A file
    // already in use is not registered again.
    bool UseHelpFile(const QString& helpFile);

    // Shows the page ("" for the contents page); a page the file does not hold
    // shows the contents instead. False when no help file is in use.
    bool ShowPage(const QString& page);

    QTextBrowser* browser() const { return browser_; }
    QHelpEngine* engine() const { return engine_; }

    // The address of a page inside the help file in use.
    QUrl PageUrl(const QString& page) const;

    // The one viewer, if it has been made and still exists.
    static HelpViewer* Existing();

    static constexpr const char* kContentsPage = "H00001.htm";

private:
    void BuildWindow();
    void SyncContentsToPage(const QUrl& url);

    QHelpEngine* engine_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QTabWidget* sidePanel_ = nullptr;
    QString helpFile_;
    QString namespace_;
    QString folder_; // the virtual folder of the pages inside the help file
};

} // namespace qm_ui
