// The dialog of Generate Candidates: the count it shows follows the options
// as the user edits them, before anything is added, and Add is offered only
// for options that give candidates.

#include "support/shipped_segments.h"
#include "ui/generation_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

class TestGenerationDialog : public QObject {
    Q_OBJECT
private slots:
    void theCountFollowsTheOptionsAsTheyAreEdited()
    {
        const qm::GenerationRequest request{"pat", "/pat/", {}, &qm::testing::ShippedSegments()};
        qm_ui::GenerationDialog dialog(request);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QPushButton* add = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        const auto child = [&](const char* name) { return dialog.findChild<QWidget*>(QString::fromLatin1(name)); };

        // /pat/ as it is: [pat] with a moraic coda or without.
        QCOMPARE(dialog.PreviewText(), QStringLiteral("2 candidates."));
        QVERIFY(add->isEnabled());

        // One deletion, typed: [pa], [at] twice, and [pt] without a nucleus.
        auto* deletions = qobject_cast<QSpinBox*>(child("Deletions"));
        deletions->setFocus();
        deletions->selectAll();
        QTest::keyClicks(deletions, QStringLiteral("1"));
        QTRY_COMPARE(dialog.PreviewText(),
                     QStringLiteral("5 candidates.\n1 of 4 segment strings without a syllabification (no nucleus, or "
                                    "more segments next to a nucleus than an onset and a coda hold) gave no candidate."));

        // A symbol typed asks for one insertion.
        auto* symbols = qobject_cast<QLineEdit*>(child("InsertSymbols"));
        QTest::keyClicks(symbols, QStringLiteral("?"));
        QCOMPARE(qobject_cast<QSpinBox*>(child("Insertions"))->value(), 1);
        // 17 strings: 4 with an insertion, 3 with a deletion, 9 with both, and /pat/; 4 without [a].
        QTRY_COMPARE(dialog.PreviewText(),
                     QStringLiteral("27 candidates.\n4 of 17 segment strings without a syllabification (no nucleus, or "
                                    "more segments next to a nucleus than an onset and a coda hold) gave no candidate."));
        QVERIFY(add->isEnabled());

        // A list that cannot be read says why and offers nothing to add.
        QTest::keyClicks(symbols, QStringLiteral(",?"));
        QTRY_COMPARE(dialog.PreviewText(), QStringLiteral("Symbols to insert: \"?\" is listed twice."));
        QVERIFY(!add->isEnabled());
        QVERIFY(!dialog.Options());

        // The limit: those kept, and how many would fit.
        QTest::keyClick(symbols, Qt::Key_Backspace);
        QTest::keyClick(symbols, Qt::Key_Backspace);
        auto* limit = qobject_cast<QSpinBox*>(child("Limit"));
        limit->setFocus();
        limit->selectAll();
        QTest::keyClicks(limit, QStringLiteral("3"));
        QTRY_VERIFY(dialog.PreviewText().startsWith(
            QStringLiteral("3 candidates.\nGeneration stopped at the limit of 3 candidates; 27 fit in a row.")));
        const std::optional<qm::GenerationOptions> options = dialog.Options();
        QVERIFY(options);
        QCOMPARE(options->deletions, 1);
        QCOMPARE(options->insertions, 1);
        QCOMPARE(options->insertSymbols, std::vector<char>{'?'});
        QCOMPARE(options->limit, size_t{3});
    }

    // Feet's own options can be chosen only with feet.
    void theOptionsOfFeetWaitForFeet()
    {
        const qm::GenerationRequest request{"pata", "/pata/", {}, &qm::testing::ShippedSegments()};
        qm_ui::GenerationDialog dialog(request);
        auto* feet = dialog.findChild<QCheckBox*>(QStringLiteral("Feet"));
        auto* unparsed = dialog.findChild<QCheckBox*>(QStringLiteral("Unparsed"));
        QVERIFY(!unparsed->isEnabled());
        feet->setChecked(true);
        QVERIFY(unparsed->isEnabled());
        dialog.UpdatePreview();
        QVERIFY(dialog.Options()->feet);
        QVERIFY(!dialog.PreviewText().startsWith(QStringLiteral("0 ")));
    }
};

QTEST_MAIN(TestGenerationDialog)
#include "test_generation_dialog.moc"
