// The About dialog and the help viewer, shown offscreen.

#include "library/atomic_file.h"
#include "model/read_file.h"
#include "library/line_files.h"
#include "library/saved_names.h"
#include "library/tree_file.h"
#include "model/segment_table.h"
#include "notation/converters.h"
#include "notation/form.h"
#include "notation/relations.h"
#include "trees/read_back.h"
#include "ui/about_box.h"
#include "ui/help_viewer.h"
#include "violations/ident.h"
#include "violations/violations.h"

#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextBrowser>
#include <QtTest>

using qm_ui::AboutBox;
using qm_ui::HelpViewer;

namespace {

// Built into the binary folder next to the program; every help test after the first two opens this
// same file.
const QString kHelpFile = QStringLiteral(QM_BINARY_DIR "/quillmark.qch");

// Keeps only the last path segment, so a help address with its namespace folders and any fragment,
// such as one ending in /H00004.htm#part, compares as H00004.htm.
QString PageName(const QUrl& url) { return QFileInfo(url.path()).fileName(); }

// The contents as the viewer's engine lists them: (address, title) in order, depth first.
void CollectContents(QHelpContentModel* model, const QModelIndex& parent, QList<QPair<QUrl, QString>>& out)
{
    // Depth first: each item is appended before its children are walked, so a page entry always
    // precedes the entries of its own sections.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        QHelpContentItem* item = model->contentItemAt(index);
        out.append({item->url(), item->title()});
        CollectContents(model, index, out);
    }
}

// True when the page holds an element with the fragment of the address as its id.
bool AnchorExists(QHelpEngineCore* engine, const QUrl& url)
{
    // The fragment is dropped to fetch the whole page's bytes, then the page is searched for the
    // literal text id="…" with double quotes; an id written with single quotes or other spacing
    // would not count.
    const QString html = QString::fromUtf8(engine->fileData(url.adjusted(QUrl::RemoveFragment)));
    return html.contains(QStringLiteral("id=\"%1\"").arg(url.fragment()));
}

// Waits up to ten seconds for the engine to finish building the contents and to show at least one
// row; on a timeout it returns null so the caller's QVERIFY fails rather than reading a half-built
// model.
QHelpContentModel* ReadyContents(HelpViewer* viewer)
{
    QHelpContentModel* model = viewer->engine()->contentModel();
    const bool ready = QTest::qWaitFor([model] { return !model->isCreatingContents() && model->rowCount() > 0; }, 10000);
    return ready ? model : nullptr;
}

} // namespace

class TestHelpAbout : public QObject {
    Q_OBJECT

private slots:
    // Test mode sends QStandardPaths' writable locations to test folders, so whatever the viewer
    // stores does not land in the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // ---- Help viewer: runs before any viewer exists -------------------------

    void missingOrUnreadableHelpFileShowsNothing()
    {
        // Help tests share one global viewer through Existing(), and slots run in declaration
        // order, so this slot must run first to see that no viewer has been created yet.
        qm_ui::ShowHelp(QStringLiteral(QM_BINARY_DIR "/no-such-folder/quillmark.qch"), QString(), nullptr);
        QVERIFY(HelpViewer::Existing() == nullptr);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile junk(folder.filePath(QStringLiteral("quillmark.qch")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("this is not a help file\n");
        junk.close();
        // A file that exists but is not a help file, asked for with a topic, must leave either no
        // viewer or a hidden one.
        qm_ui::ShowHelp(junk.fileName(), QStringLiteral("H00002.htm"), nullptr);
        QVERIFY(HelpViewer::Existing() == nullptr || !HelpViewer::Existing()->isVisible());
    }

    void helpFileIsBuiltBesideTheProgram()
    {
        QVERIFY2(QFileInfo(kHelpFile).isFile(), qPrintable(kHelpFile));
        // The namespace read from the file must be the one that later slots pass to files() when
        // listing pages.
        QCOMPARE(QHelpEngineCore::namespaceName(kHelpFile), QStringLiteral("org.quillmark.guide"));
    }

    void helpOpensTheContents()
    {
        // An empty topic opens the contents page, H00001.htm.
        qm_ui::ShowHelp(kHelpFile, QString(), nullptr);
        HelpViewer* viewer = HelpViewer::Existing();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->isWindow());
        // The qthelp scheme shows the page was served by the help engine out of the help file, not
        // read from disk.
        QCOMPARE(viewer->browser()->source().scheme(), QStringLiteral("qthelp"));
        QCOMPARE(PageName(viewer->browser()->source()), QStringLiteral("H00001.htm"));
        QCOMPARE(viewer->browser()->documentTitle(), QStringLiteral("Quillmark user guide"));
        QVERIFY(viewer->browser()->toPlainText().contains(QStringLiteral("Getting started")));
    }

    void helpOpensANumberedTopicInTheSameViewer_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("notation") << "H00004.htm" << "The notation of forms";
        QTest::newRow("violations") << "H00009.htm" << "Violations";
        QTest::newRow("messages") << "H00013.htm" << "Messages";
        QTest::newRow("textbook constraints") << "H00017.htm" << "Writing textbook constraints";
        QTest::newRow("unknown topic falls back to the contents") << "H00999.htm" << "Quillmark user guide";
    }

    void helpOpensANumberedTopicInTheSameViewer()
    {
        QFETCH(QString, page);
        QFETCH(QString, title);
        qm_ui::ShowHelp(kHelpFile, QString(), nullptr);
        HelpViewer* first = HelpViewer::Existing();
        QVERIFY(first);

        // A second call with a topic must reuse the viewer from the first call, not open another
        // window.
        qm_ui::ShowHelp(kHelpFile, page, nullptr);
        QCOMPARE(HelpViewer::Existing(), first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->browser()->documentTitle(), title);
        QCOMPARE(PageName(first->browser()->source()), title == "Quillmark user guide" ? "H00001.htm" : page);
        // The viewer is not modal, so the main window stays usable while help is open.
        QVERIFY(!first->isModal());
    }

    void topicPagesAreNumberedInContentsOrder()
    {
        qm_ui::ShowHelp(kHelpFile, QString(), nullptr);
        HelpViewer* viewer = HelpViewer::Existing();
        QVERIFY(viewer);
        QHelpContentModel* model = ReadyContents(viewer);
        QVERIFY(model);
        QList<QPair<QUrl, QString>> contents;
        CollectContents(model, QModelIndex(), contents);
        // Fewer than ten entries would mean the contents were cut short.
        QVERIFY(contents.size() >= 10);

        // Each page appears once in the contents, numbered from H00001 in
        // contents order, and its entry carries the page's own title; the
        // entries of its sections lead to anchors that exist.
        QStringList seen;
        for (const auto& [url, title] : contents) {
            const QString page = PageName(url);
            // A section entry carries a fragment; its page must already have had its own entry,
            // and the anchor must exist in that page.
            if (url.hasFragment()) {
                QVERIFY2(seen.contains(page) && AnchorExists(viewer->engine(), url), qPrintable(url.toString()));
                continue;
            }
            QVERIFY2(!seen.contains(page), qPrintable(page));
            seen.append(page);
            // After the append, seen.size() is the 1-based position of the page, padded to five
            // digits: the third page must be H00003.htm.
            QCOMPARE(page, QStringLiteral("H%1.htm").arg(seen.size(), 5, 10, QLatin1Char('0')));
            // Opening each page through ShowPage checks that the contents title matches the
            // document title the browser reads from the page.
            viewer->ShowPage(page);
            QCOMPARE(viewer->browser()->documentTitle(), title);
        }
    }

    void everyIndexEntryLeadsToAnExistingPlace()
    {
        qm_ui::ShowHelp(kHelpFile, QString(), nullptr);
        HelpViewer* viewer = HelpViewer::Existing();
        QVERIFY(viewer);
        QHelpIndexModel* index = viewer->engine()->indexModel();
        // The index is built separately from the contents, so it needs its own wait.
        QVERIFY(QTest::qWaitFor([index] { return !index->isCreatingIndex() && index->rowCount() > 0; }, 10000));
        QVERIFY(index->rowCount() >= 20);
        for (int row = 0; row < index->rowCount(); ++row) {
            const QString keyword = index->data(index->index(row, 0), Qt::DisplayRole).toString();
            const QList<QHelpLink> documents = viewer->engine()->documentsForKeyword(keyword);
            QVERIFY2(!documents.isEmpty(), qPrintable(keyword));
            for (const QHelpLink& document : documents) {
                // Empty file data means the index points at a document that is not compiled into
                // the help file.
                QVERIFY2(!viewer->engine()->fileData(document.url).isEmpty(), qPrintable(keyword));
                if (document.url.hasFragment())
                    QVERIFY2(AnchorExists(viewer->engine(), document.url), qPrintable(keyword));
            }
        }
    }

    void everyLinkOfTheGuideLeadsToAPageOfTheHelpFile()
    {
        qm_ui::ShowHelp(kHelpFile, QString(), nullptr);
        HelpViewer* viewer = HelpViewer::Existing();
        QVERIFY(viewer);
        QHelpEngine* engine = viewer->engine();
        const QList<QUrl> files = engine->files(QStringLiteral("org.quillmark.guide"), QString(), QStringLiteral("htm"));
        QVERIFY(files.size() >= 10);

        // Only double-quoted href and src values are found; targets starting with http, https
        // included, are skipped as outside the help file.
        static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
        int links = 0;
        for (const QUrl& page : files) {
            const QString html = QString::fromUtf8(engine->fileData(page));
            for (auto match = link.globalMatch(html); match.hasNext();) {
                const QString target = match.next().captured(1);
                if (target.startsWith(QStringLiteral("http")))
                    continue;
                // Resolving against the page's own qthelp address turns a relative target such as
                // H00002.htm#x into an address the engine can fetch.
                const QUrl resolved = page.resolved(QUrl(target));
                const QString where = PageName(page) + QStringLiteral(" -> ") + target;
                QVERIFY2(!engine->fileData(resolved).isEmpty(), qPrintable(where));
                if (resolved.hasFragment())
                    QVERIFY2(AnchorExists(engine, resolved), qPrintable(where));
                ++links;
            }
        }
        // Guards against the pattern matching nothing, which would make the loop pass vacuously.
        QVERIFY(links > 0);
    }

    void featureTableOfTheGuideAgreesWithTheShippedSegmentTable()
    {
        qm_ui::ShowHelp(kHelpFile, QString(), nullptr);
        HelpViewer* viewer = HelpViewer::Existing();
        QVERIFY(viewer);
        // H00012.htm is the page that holds the feature table.
        const QString page = QString::fromUtf8(viewer->engine()->fileData(viewer->PageUrl(QStringLiteral("H00012.htm"))));
        QVERIFY(!page.isEmpty());

        // The columns of the guide's feature table, left to right.
        const QStringList features{"consonantal", "sonorant", "approximant", "vocoid", "vocalic",
                                   "continuant", "nasal", "strident", "voice", "spread glottis",
                                   "constricted glottis", "labial", "coronal", "anterior", "distributed",
                                   "dorsal", "high", "low", "back", "ATR"};
        QMap<QString, QString> guide; // symbol -> one character per feature: '+', '-' or ' '
        // A row is the form symbol in a span, an IPA span that is ignored, then one or more
        // centred cells captured together and split by the cell pattern.
        static const QRegularExpression row(QStringLiteral(
            "<tr><td><span class=\"form\">([^<]+)</span></td><td><span class=\"ipa\">[^<]*</span></td>((?:<td align=\"center\">[^<]*</td>)+)</tr>"));
        static const QRegularExpression cell(QStringLiteral("<td align=\"center\">([^<]*)</td>"));
        for (auto match = row.globalMatch(page); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            QString symbol = found.captured(1);
            // The page escapes <, > and & in symbols; they are unescaped so symbols compare with
            // the raw text of segments.txt.
            symbol.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
            QString values;
            for (auto c = cell.globalMatch(found.captured(2)); c.hasNext();) {
                const QString text = c.next().captured(1);
                // A plus stays '+', &minus; becomes '-', and any other cell text, blank included,
                // becomes ' '.
                values += text == "+" ? '+' : text == "&minus;" ? '-' : ' ';
            }
            // Each row must give exactly one value per feature column, twenty in all.
            QCOMPARE(values.size(), features.size());
            guide.insert(symbol, values);
        }

        QFile file(QStringLiteral(QM_BINARY_DIR "/segments.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        int lines = 0;
        // Each line reads symbol;value|feature,…; for example p;1|consonantal,0|sonorant expects
        // '+' in column 0, '-' in column 1 and blanks elsewhere. Any value but 1 counts as '-'.
        for (const QByteArray& raw : file.readAll().split('\n')) {
            // Trimming removes a trailing carriage return, so CRLF lines parse the same as LF
            // lines.
            const QString line = QString::fromLatin1(raw).trimmed();
            if (line.isEmpty())
                continue;
            ++lines;
            const QString symbol = line.section(';', 0, 0);
            QString expected(features.size(), ' ');
            for (const QString& item : line.section(';', 1).split(',', Qt::SkipEmptyParts)) {
                const int column = features.indexOf(item.section('|', 1));
                // A feature name missing from the column list fails here instead of writing at
                // index -1.
                QVERIFY2(column >= 0, qPrintable(item));
                expected[column] = item.section('|', 0, 0) == "1" ? '+' : '-';
            }
            QVERIFY2(guide.contains(symbol), qPrintable(symbol));
            QCOMPARE(guide.value(symbol), expected);
        }
        // Every segment line was found in the guide; equal counts also mean the guide lists no
        // rows beyond the segment table.
        QCOMPARE(guide.size(), lines);
    }

    // Every picture a page shows is compiled into the help file and is a picture.
    void everyPictureOfThePagesIsInTheHelpFile()
    {
        qm_ui::ShowHelp(kHelpFile, QString(), nullptr);
        HelpViewer* viewer = HelpViewer::Existing();
        QVERIFY(viewer);
        static const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
        int pictures = 0;
        // The pages are numbered H00001 to H00017, the fixed range checked here.
        for (int page = 1; page <= 17; ++page) {
            const QUrl url = viewer->PageUrl(QStringLiteral("H%1.htm").arg(page, 5, 10, QLatin1Char('0')));
            const QString html = QString::fromUtf8(viewer->engine()->fileData(url));
            QVERIFY2(!html.isEmpty(), qPrintable(url.toString()));
            for (const QRegularExpressionMatch& match : image.globalMatch(html)) {
                const QUrl picture = url.resolved(QUrl(match.captured(1)));
                // QImage::fromData gives a null image when the bytes are missing or cannot be
                // decoded as a picture.
                QVERIFY2(!QImage::fromData(viewer->engine()->fileData(picture)).isNull(), qPrintable(picture.toString()));
                ++pictures;
            }
        }
        // At least three pictures must be found, so a pattern that matches nothing cannot pass.
        QVERIFY(pictures >= 3);
    }

    void messagesPageQuotesTheProgramsOwnTexts()
    {
        qm_ui::ShowHelp(kHelpFile, QString(), nullptr);
        HelpViewer* viewer = HelpViewer::Existing();
        QVERIFY(viewer);
        // The page as a reader sees it: tags dropped, entities resolved, runs of
        // blanks kept (the two blanks after some full stops are written &nbsp; and a blank).
        QTextDocument document;
        // QTextDocument renders the HTML to plain text, dropping tags and resolving entities.
        document.setHtml(QString::fromUtf8(viewer->engine()->fileData(viewer->PageUrl(QStringLiteral("H00013.htm")))));
        QString text = document.toPlainText();
        // Turning non-breaking spaces into blanks makes the &nbsp; and blank after a full stop
        // read as two blanks, as in the program's sentences.
        text.replace(QChar::Nbsp, QLatin1Char(' '));
        // U+2060, the zero-width word joiner, is removed so it cannot split the quoted words.
        text.replace(QChar(0x2060), QString());

        const char* const sentences[] = {
            qm::kUnbalancedMora, qm::kUnbalancedSyllable, qm::kUnbalancedFoot, qm::kRemoveSpaces,
            qm::kTooManyErrors, qm::kNoHeadFeet, qm::kMoreThanOneHeadFoot, qm::kFootHeadError,
            qm::kSyllableHeadError, qm::kInputFailedMessage, qm::kOutputFailedMessage,
            qm::kConstraintFailedMessage, qm::kCorrespondenceFailedMessage, qm::kKFailedMessage,
            qm::kGFailedMessage, qm::kFailedToAddSegmentMessage, qm::kPrecedenceFailedMessage,
            qm::kReadBackFailedMessage, qm::kViolationsFailedMessage, qm::kIdentFailedMessage,
            qm::kMissingSegmentsMessage, qm::kNotARegularFileReason, qm::kFileTooLargeReason,
            // Formats: each fixed piece between the placeholders must be quoted.
            qm::kCannotCreateFileFormat, qm::kCannotOpenFileFormat, qm::kInvalidLevelFormat,
            qm::kInvalidIntegerFormat, qm::kUnusableNameFormat};
        // Format strings are split at %s and %d; for a format like "Cannot read %s." the pieces
        // are "Cannot read " and ".", and the lone full stop is skipped by the size check.
        static const QRegularExpression placeholder(QStringLiteral("%[sd]"));
        for (const char* sentence : sentences) {
            // SkipEmptyParts drops the empty piece left when a placeholder starts or ends the
            // format.
            for (const QString& piece : QString::fromLatin1(sentence).split(placeholder, Qt::SkipEmptyParts)) {
                if (piece.trimmed().size() > 1)
                    QVERIFY2(text.contains(piece.trimmed()), sentence);
            }
        }
    }

    // ---- About dialog --------------------------------------------------------

    void aboutBoxShowsItsFourLines()
    {
        AboutBox box;
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        // The size is fixed, and equal minimum and maximum sizes mean the dialog cannot be
        // resized.
        QCOMPARE(box.size(), QSize(298, 213));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        QCOMPARE(box.font().pixelSize(), 11);

        QCOMPARE(box.productLine()->text(), QStringLiteral("Quillmark"));
        QCOMPARE(box.versionLine()->text(), QStringLiteral("Version 0.9.0"));
        QVERIFY(box.rightsLine()->text().startsWith(QStringLiteral("Copyright")));
        QCOMPARE(box.linkLine()->text(), QStringLiteral("https://quillmark.org"));
        QVERIFY(box.linkLine()->font().underline());
        QCOMPARE(box.linkLine()->palette().color(QPalette::WindowText), QColor(Qt::blue));

        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Top to bottom, in this order, inside the dialog.
        const QList<QLabel*> lines{box.productLine(), box.versionLine(), box.rightsLine(), box.linkLine()};
        // Each line's top edge, mapped into the dialog, must lie strictly below the one before.
        for (int i = 1; i < lines.size(); ++i)
            QVERIFY(lines[i - 1]->mapTo(&box, QPoint()).y() < lines[i]->mapTo(&box, QPoint()).y());
        // A label's size hint placed at its position must fit inside the dialog, so no line's text
        // is cut off.
        for (QLabel* line : lines)
            QVERIFY2(box.rect().contains(QRect(line->mapTo(&box, QPoint()), line->sizeHint())), qPrintable(line->text()));
        // The OK button sits below the last line.
        QVERIFY(box.okButton()->mapTo(&box, QPoint()).y() > box.linkLine()->mapTo(&box, QPoint()).y());
    }

    void aboutBoxIsCentredOnTheScreen()
    {
        AboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The available geometry leaves out panels and taskbars; up to four pixels of Manhattan
        // distance are allowed for rounding and the window frame.
        const QPoint screenCentre = box.screen()->availableGeometry().center();
        const QPoint boxCentre = box.frameGeometry().center();
        QVERIFY2((screenCentre - boxCentre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(boxCentre.x()).arg(boxCentre.y())));
    }

    void aboutBoxClosesWithOk_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click on OK") << false;
        QTest::newRow("Enter on the default button") << true;
    }

    void aboutBoxClosesWithOk()
    {
        QFETCH(bool, byKey);
        AboutBox box;
        QCOMPARE(box.okButton()->text(), QStringLiteral("OK"));
        // Being the default button is what lets Return close the dialog in the byKey row.
        QVERIFY(box.okButton()->isDefault());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        if (byKey)
            QTest::keyClick(&box, Qt::Key_Return);
        else
            QTest::mouseClick(box.okButton(), Qt::LeftButton);
        // Both ways must hide the dialog and leave Accepted as its result.
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void clickOnTheLinkAsksToOpenTheHomePage()
    {
        AboutBox box;
        QList<QUrl> opened;
        // The hook records each requested address, so the test can see the request without the
        // link being opened.
        box.openUrl = [&opened](const QUrl& url) { opened.append(url); };
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        // A click on the rights line must not ask to open anything; only the link line does.
        QTest::mouseClick(box.rightsLine(), Qt::LeftButton);
        QVERIFY(opened.isEmpty());

        QTest::mouseClick(box.linkLine(), Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://quillmark.org"))});
        // Opening the link leaves the dialog shown; only OK closes it.
        QVERIFY(box.isVisible()); // the dialog stays open
    }
};

QTEST_MAIN(TestHelpAbout)
#include "test_help_about.moc"
