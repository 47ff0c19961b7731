/*
 * A modal dialog that collects the options for generating candidates of one input and shows a
 * running count of what they would produce. Every edit goes to Edited, which disables Add, shows a
 * counting message and restarts a short single-shot timer. When the timer fires, UpdatePreview
 * parses the two lists, builds the options through Options and asks the core for a preview; Add is
 * enabled again only if that preview counts at least one candidate. AskGenerationOptions runs the
 * dialog and returns Options() after Add.
 */
#include "ui/generation_dialog.h"

#include "generate/candidate_generator.h"
#include "ui/text_boundary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace qm_ui {

namespace {

// A short pause after an edit before counting, so that typing stays smooth on a long input.
constexpr int kPreviewPauseMs = 150;

// A count box ranging from 0 up to the given most.
QSpinBox* CountBox(int most, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, most);
    return box;
}

} // namespace

GenerationDialog::GenerationDialog(const qm::GenerationRequest& request, QWidget* parent)
    : QDialog(parent), request_(request)
{
    setWindowTitle(QStringLiteral("Generate Candidates"));
    setObjectName(QStringLiteral("GenerationDialog"));

    deletions_ = CountBox(qm::kMaxOperations, this);
    insertions_ = CountBox(qm::kMaxOperations, this);
    insertSymbols_ = new QLineEdit(this);
    insertSymbols_->setPlaceholderText(QStringLiteral("?,@"));
    changes_ = CountBox(qm::kMaxOperations, this);
    changePairs_ = new QLineEdit(this);
    changePairs_->setPlaceholderText(QStringLiteral("d>t,b>p"));
    nucleus_ = new QLineEdit(this);
    onset_ = CountBox(qm::kMaxOperations, this);
    coda_ = CountBox(qm::kMaxOperations, this);
    codaMoras_ = new QComboBox(this);
    codaMoras_->addItems({QStringLiteral("Moraic"), QStringLiteral("Non-moraic"), QStringLiteral("Both")});
    feet_ = new QCheckBox(QStringLiteral("Build feet of one or two syllables"), this);
    unparsed_ = new QCheckBox(QStringLiteral("Allow unparsed syllables"), this);
    heads_ = new QComboBox(this);
    heads_->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Both")});
    limit_ = new QSpinBox(this);
    limit_->setRange(1, static_cast<int>(qm::kMaxGenerationLimit));
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("GenerationPreview"));
    preview_->setTextFormat(Qt::PlainText);
    preview_->setWordWrap(true);
    preview_->setMinimumWidth(360);

    const struct {
        QWidget* widget;
        const char* name;
    } named[] = {{deletions_, "Deletions"},  {insertions_, "Insertions"}, {insertSymbols_, "InsertSymbols"},
                 {changes_, "Changes"},      {changePairs_, "ChangePairs"}, {nucleus_, "NucleusFeature"},
                 {onset_, "LongestOnset"},   {coda_, "LongestCoda"},     {codaMoras_, "CodaMoras"},
                 {feet_, "Feet"},            {unparsed_, "Unparsed"},    {heads_, "Heads"},
                 {limit_, "Limit"}};
    // Each input gets an object name so that it can be found by name.
    for (const auto& item : named)
        item.widget->setObjectName(QString::fromLatin1(item.name));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Deletions, at most:"), deletions_);
    form->addRow(QStringLiteral("Insertions, at most:"), insertions_);
    form->addRow(QStringLiteral("Symbols to insert:"), insertSymbols_);
    form->addRow(QStringLiteral("Changes, at most:"), changes_);
    form->addRow(QStringLiteral("Changes a>b:"), changePairs_);
    form->addRow(QStringLiteral("Nucleus feature (+):"), nucleus_);
    form->addRow(QStringLiteral("Longest onset:"), onset_);
    form->addRow(QStringLiteral("Longest coda:"), coda_);
    form->addRow(QStringLiteral("Codas:"), codaMoras_);
    form->addRow(feet_);
    form->addRow(unparsed_);
    form->addRow(QStringLiteral("Foot heads:"), heads_);
    form->addRow(QStringLiteral("Candidates, at most:"), limit_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Add"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* heading = new QLabel(QStringLiteral("Candidates of %1").arg(FromBytes(request.inputName)), this);
    heading->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(preview_);
    layout->addWidget(buttons_);

    // The options are filled in before the signals are connected, so loading them starts no
    // preview.
    Fill(request.options);

    // The timer is single-shot and restarted on every edit, so the count runs once, one pause
    // after the last edit.
    pause_.setSingleShot(true);
    pause_.setInterval(kPreviewPauseMs);
    connect(&pause_, &QTimer::timeout, this, &GenerationDialog::UpdatePreview);
    for (QSpinBox* box : {deletions_, insertions_, changes_, onset_, coda_, limit_})
        connect(box, &QSpinBox::valueChanged, this, &GenerationDialog::Edited);
    for (QLineEdit* line : {insertSymbols_, changePairs_, nucleus_})
        connect(line, &QLineEdit::textChanged, this, &GenerationDialog::Edited);
    for (QComboBox* box : {codaMoras_, heads_})
        connect(box, &QComboBox::currentIndexChanged, this, &GenerationDialog::Edited);
    for (QCheckBox* box : {feet_, unparsed_})
        connect(box, &QCheckBox::toggled, this, &GenerationDialog::Edited);
    // This is connected after Edited, so an edit of the check box runs both handlers.
    connect(feet_, &QCheckBox::toggled, this, &GenerationDialog::FeetToggled);
    // Called once so that the foot controls start enabled or disabled to match the loaded options.
    FeetToggled();
    // The first count is made at once, without the pause.
    UpdatePreview();
}

void GenerationDialog::Fill(const qm::GenerationOptions& options)
{
    deletions_->setValue(options.deletions);
    insertions_->setValue(options.insertions);
    insertSymbols_->setText(FromBytes(qm::SymbolListText(options.insertSymbols)));
    changes_->setValue(options.changes);
    changePairs_->setText(FromBytes(qm::ChangeListText(options.changePairs)));
    nucleus_->setText(FromBytes(options.nucleusFeature));
    onset_->setValue(options.maxOnset);
    coda_->setValue(options.maxCoda);
    codaMoras_->setCurrentIndex(static_cast<int>(options.codaMoras));
    feet_->setChecked(options.feet);
    unparsed_->setChecked(options.unparsedSyllables);
    heads_->setCurrentIndex(static_cast<int>(options.heads));
    limit_->setValue(static_cast<int>(options.limit));
    // The list texts as loaded, which AskForOneWhenListed compares against on the next edit.
    symbolsBefore_ = insertSymbols_->text();
    pairsBefore_ = changePairs_->text();
}

void GenerationDialog::AskForOneWhenListed(const QString& before, const QString& now, QSpinBox* count)
{
    // When a list goes from blank to filled while its count is 0, the count becomes 1; typing a
    // symbol with insertions at 0 sets insertions to 1. Setting the value fires Edited once more.
    if (before.trimmed().isEmpty() && !now.trimmed().isEmpty() && count->value() == 0)
        count->setValue(1);
}

void GenerationDialog::Edited()
{
    AskForOneWhenListed(symbolsBefore_, insertSymbols_->text(), insertions_);
    AskForOneWhenListed(pairsBefore_, changePairs_->text(), changes_);
    symbolsBefore_ = insertSymbols_->text();
    pairsBefore_ = changePairs_->text();
    // Nothing may be added on the strength of a count made for other options.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    preview_->setText(QStringLiteral("Counting\u2026"));
    // Restarting the timer puts UpdatePreview off until one pause after the latest edit.
    pause_.start();
}

void GenerationDialog::FeetToggled()
{
    // Unparsed syllables and foot heads are only offered while feet are built.
    unparsed_->setEnabled(feet_->isChecked());
    heads_->setEnabled(feet_->isChecked());
}

std::optional<qm::GenerationOptions> GenerationDialog::Options() const
{
    qm::GenerationOptions options;
    std::string problem;
    const std::string symbols = ToBytes(insertSymbols_->text().trimmed());
    const std::string pairs = ToBytes(changePairs_->text().trimmed());
    // A blank list keeps the default. A list that does not parse makes the whole result empty, and
    // the problem text is dropped here.
    if (!symbols.empty()) {
        std::optional<std::vector<char>> read = qm::ParseSymbolList(symbols, &problem);
        if (!read)
            return std::nullopt;
        options.insertSymbols = std::move(*read);
    }
    if (!pairs.empty()) {
        std::optional<std::vector<qm::SymbolChange>> read = qm::ParseChangeList(pairs, &problem);
        if (!read)
            return std::nullopt;
        options.changePairs = std::move(*read);
    }
    options.deletions = deletions_->value();
    options.insertions = insertions_->value();
    options.changes = changes_->value();
    options.nucleusFeature = ToBytes(nucleus_->text().trimmed());
    options.maxOnset = onset_->value();
    options.maxCoda = coda_->value();
    // The combo indices are cast straight to the enums, as Fill casts the other way, so the item
    // order must follow the enum order.
    options.codaMoras = static_cast<qm::CodaMoras>(codaMoras_->currentIndex());
    options.feet = feet_->isChecked();
    // Unparsed syllables are asked for only with feet, whatever the disabled box still holds.
    options.unparsedSyllables = options.feet && unparsed_->isChecked();
    options.heads = static_cast<qm::FootHeads>(heads_->currentIndex());
    options.limit = static_cast<size_t>(limit_->value());
    return options;
}

// The lists' own problems first: the core cannot count options it cannot read.
void GenerationDialog::UpdatePreview()
{
    // The timer is stopped, so a direct call is not followed by a second count when it fires.
    pause_.stop();
    std::vector<std::string> problems;
    std::string problem;
    const std::string symbols = ToBytes(insertSymbols_->text().trimmed());
    const std::string pairs = ToBytes(changePairs_->text().trimmed());
    // The lists are parsed here as well as in Options, so that each list's problem can be shown
    // under its field's name.
    if (!symbols.empty() && !qm::ParseSymbolList(symbols, &problem))
        problems.push_back("Symbols to insert: " + problem + ".");
    if (!pairs.empty() && !qm::ParseChangeList(pairs, &problem))
        problems.push_back("Changes: " + problem + ".");
    const std::optional<qm::GenerationOptions> options = Options();
    bool usable = false;
    // Without segments in the request, or with a list that does not parse, no count is made and
    // Add stays disabled.
    if (options && request_.segments) {
        const qm::GenerationPreview preview = qm::PreviewGeneration(request_.inputRow, *options, *request_.segments);
        // Add is enabled only when the preview counts at least one candidate.
        usable = preview.candidates > 0;
        problems.insert(problems.end(), preview.lines.begin(), preview.lines.end());
    }
    // The list problems come first, then the preview's own lines, all in one plain-text label.
    preview_->setText(FromByteLines(problems));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(usable);
}

QString GenerationDialog::PreviewText() const { return preview_->text(); }

std::optional<qm::GenerationOptions> AskGenerationOptions(const qm::GenerationRequest& request, QWidget* parent)
{
    GenerationDialog dialog(request, parent);
    // Cancel gives no options. Every edit disables Add until a preview of the current options
    // counts candidates, so an accepted dialog returns the options that were counted.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Options();
}

} // namespace qm_ui
