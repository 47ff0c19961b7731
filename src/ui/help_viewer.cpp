#include "ui/help_viewer.h"
#include "ui/text_boundary.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpFilterEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLineEdit>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm_ui {

namespace {

// Every page of the guide lives in this folder inside the help file (see quillmark.qhp).
constexpr const char* kVirtualFolder = "doc";

// The viewer shared by ShowHelp and Existing. QPointer becomes null when the widget is destroyed,
// so ShowHelp then makes a new one.
QPointer<HelpViewer>& TheViewer()
{
    static QPointer<HelpViewer> viewer;
    return viewer;
}

// The program folder may be read-only, so the collection that lists the
// registered help file is kept in the user's own data folder, or in the
// temporary folder when that cannot be made.
QString WritableCollectionFile()
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // mkpath also succeeds when the folder already exists, so later runs find the same collection
    // file.
    if (!dataFolder.isEmpty() && QDir().mkpath(dataFolder + QStringLiteral("/help")))
        return dataFolder + QStringLiteral("/help/quillmark.qhc");
    return QDir::temp().filePath(QStringLiteral("quillmark-help.qhc"));
}

// A text browser that reads qthelp:// pages from the help engine.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

    // Called for the page and for anything it refers to; qthelp addresses are read from the
    // engine, and any other address gets the browser's default handling.
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (name.scheme() == QLatin1String("qthelp"))
            return engine_->fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

private:
    QHelpEngine* engine_;
};

} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The engine is a child of this window and is deleted with it.
    engine_ = new QHelpEngine(WritableCollectionFile(), this);
    engine_->setUsesFilterEngine(true);
    engine_->setReadOnly(false); // the collection is ours to write: it lists the registered help file
    // Reads the collection so that the contents and index models have data to fill.
    engine_->setupData();
    BuildWindow();
}

HelpViewer::~HelpViewer() = default;

HelpViewer* HelpViewer::Existing() { return TheViewer(); }

void HelpViewer::BuildWindow()
{
    setWindowTitle(QStringLiteral("Quillmark Help"));
    resize(900, 640);

    browser_ = new HelpBrowser(engine_, this);
    // With automatic link following off, every click goes through the handler below. A relative
    // link is resolved against the current page; qthelp links stay in the viewer, and any other
    // scheme is handed to the desktop.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QUrl target = browser_->source().resolved(link);
        if (target.scheme() == QLatin1String("qthelp"))
            browser_->setSource(target);
        else
            QDesktopServices::openUrl(target);
    });
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Quillmark Help")
                                       : title + QStringLiteral(" - Quillmark Help"));
        SyncContentsToPage(url);
    });

    QHelpContentWidget* contents = engine_->contentWidget();
    connect(contents, &QHelpContentWidget::linkActivated, browser_, [this](const QUrl& url) { browser_->setSource(url); });
    // The contents are read in the background; once there, show the guide's
    // pages (the first level below the title) and mark the page on show.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, contents, [this, contents] {
        contents->expandToDepth(0);
        SyncContentsToPage(browser_->source());
    });

    auto* indexPage = new QWidget;
    auto* search = new QLineEdit(indexPage);
    search->setPlaceholderText(QStringLiteral("Look for a word"));
    search->setClearButtonEnabled(true);
    QHelpIndexWidget* index = engine_->indexWidget();
    connect(search, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });
    connect(search, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, browser_,
            [this](const QHelpLink& document, const QString&) { browser_->setSource(document.url); });
    // One keyword may lead to several documents; the first is shown.
    connect(index, &QHelpIndexWidget::documentsActivated, browser_,
            [this](const QList<QHelpLink>& documents, const QString&) {
                if (!documents.isEmpty())
                    browser_->setSource(documents.first().url);
            });
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    indexLayout->addWidget(search);
    indexLayout->addWidget(index);

    sidePanel_ = new QTabWidget;
    sidePanel_->addTab(contents, QStringLiteral("Contents"));
    sidePanel_->addTab(indexPage, QStringLiteral("Index"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(sidePanel_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 670});

    auto makeButton = [this](const QString& text, const QString& tip) {
        auto* button = new QToolButton(this);
        button->setText(text);
        button->setToolTip(tip);
        button->setAutoRaise(true);
        return button;
    };
    QToolButton* back = makeButton(QStringLiteral("Back"), QStringLiteral("Go back to the page shown before"));
    QToolButton* forward = makeButton(QStringLiteral("Forward"), QStringLiteral("Go forward again"));
    QToolButton* home = makeButton(QStringLiteral("Contents"), QStringLiteral("Show the contents page"));
    // Both start disabled; the browser's availability signals enable them as the history grows.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    // An empty page name means the contents page.
    connect(home, &QToolButton::clicked, this, [this] { ShowPage(QString()); });

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
}

bool HelpViewer::UseHelpFile(const QString& helpFile)
{
    const QFileInfo info(helpFile);
    if (!info.isFile())
        return false;
    const QString path = info.absoluteFilePath();
    // The same absolute path that is still registered needs no work, so repeated calls from
    // ShowHelp stay cheap.
    if (path == helpFile_ && engine_->registeredDocumentations().contains(namespace_))
        return true;

    // The namespace is read from the file itself; it is empty when the file is not a readable help
    // file, and then nothing is changed.
    const QString name = QHelpEngineCore::namespaceName(path);
    if (name.isEmpty())
        return false;
    // Registered afresh on first use in a run, so that a rebuilt or moved help
    // file replaces whatever an earlier run left in the collection.
    if (engine_->registeredDocumentations().contains(name))
        engine_->unregisterDocumentation(name);
    if (!engine_->registerDocumentation(path))
        return false;
    engine_->setupData(); // refreshes the contents and the index
    // Recorded only after registration succeeded, so a failed call leaves the previous file in
    // use.
    helpFile_ = path;
    namespace_ = name;
    folder_ = FromBytes(kVirtualFolder);
    return true;
}

QUrl HelpViewer::PageUrl(const QString& page) const
{
    QUrl url;
    url.setScheme(QStringLiteral("qthelp"));
    url.setHost(namespace_);
    url.setPath(QLatin1Char('/') + folder_ + QLatin1Char('/') + page);
    return url;
}

bool HelpViewer::ShowPage(const QString& page)
{
    if (namespace_.isEmpty())
        return false;
    QUrl url = PageUrl(page.isEmpty() ? FromBytes(kContentsPage) : page);
    if (engine_->fileData(url).isEmpty())
        url = PageUrl(FromBytes(kContentsPage));
    browser_->setSource(url);
    return true;
}

void HelpViewer::SyncContentsToPage(const QUrl& url)
{
    QHelpContentWidget* contents = engine_->contentWidget();
    // A page missing from the contents, or contents not yet read, gives an invalid index and
    // leaves the selection unchanged; the contentsCreated handler calls this again later.
    const QModelIndex item = contents->indexOf(url);
    if (item.isValid())
        contents->setCurrentIndex(item);
}

void ShowHelp(const QString& helpFile, const QString& page, QWidget* parent)
{
    // Checked before any window is made, so a missing file creates no viewer.
    if (!QFileInfo(helpFile).isFile())
        return;
    QPointer<HelpViewer>& viewer = TheViewer();
    // A viewer is made only once, so the move below applies to the first showing alone.
    if (!viewer) {
        viewer = new HelpViewer(parent);
        if (parent) // first shown a little below the main window's corner, not over its menus
            viewer->move(parent->frameGeometry().topLeft() + QPoint(60, 80));
    }
    // UseHelpFile runs on each call; an unchanged file returns at once. The window is shown only
    // when both steps succeed.
    if (!viewer->UseHelpFile(helpFile) || !viewer->ShowPage(page))
        return;
    // Raising and activating also bring an existing viewer in front of the main window.
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

} // namespace qm_ui
