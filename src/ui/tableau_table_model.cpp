/*
 * Serves a tableau document to a QTableView without storing cell data. rows_ maps each table row
 * to an input heading or a shown candidate, and Text, ToolTip, Background and Font compute every
 * role on request from the document's tableau and evaluation. Sync compares two revision counters:
 * a changed shape means a full model reset, and any other change means one dataChanged over every
 * cell. Rankings are recomputed on each sync once the document is evaluated, candidate names are
 * built per input when first drawn, and edits leave the model only through the frequencyTyped
 * signal.
 */
#include "ui/tableau_table_model.h"

#include "ui/text_boundary.h"

#include <QBrush>
#include <QColor>
#include <QStringList>

#include <algorithm>

namespace qm_ui {

namespace {

// kShade colours cells the ranking shades, kFailed colours cells without marks, and kAttestedLoser
// colours the frequency of attested losers; kHand marks optimal rows, kNotYetEvaluated fills
// constraint cells before an evaluation, and kWarned follows a name that has warnings.
const QColor kShade(200, 200, 200);
const QColor kFailed(255, 205, 205);
const QColor kAttestedLoser(255, 225, 170);
const QString kHand = QStringLiteral("\u261E");
const QString kNotYetEvaluated = QStringLiteral("\u2026");
const QString kWarned = QStringLiteral("  \u26A0");

} // namespace

TableauTableModel::TableauTableModel(const qm::TableauDocument& document, TableauFonts fonts, QObject* parent)
    : QAbstractTableModel(parent), document_(document), fonts_(std::move(fonts)), failed_(tr("failed")),
      attestedLoser_(tr("Attested but not optimal under this ranking"))
{
    // seenShape_ starts at ~0, so unless the document's shape revision is that value, this first
    // Sync builds the rows and columns.
    Sync();
}

TableauTableModel::Change TableauTableModel::Sync()
{
    if (document_.ShapeRevision() != seenShape_) {
        beginResetModel();
        seenShape_ = document_.ShapeRevision();
        // The cell revision is recorded as well, so the next Sync does not also send dataChanged
        // for the same state.
        seenCells_ = document_.Revision();
        rows_.clear();
        const qm::Tableau& tableau = CurrentTableau();
        columns_ = kFirstConstraintColumn + static_cast<int>(tableau.constraints.size());
        // Each input gets a heading row and then one row per shown candidate: inputs of three and
        // two candidates, with input 0's candidate 1 hidden, give (0,-1), (0,0), (0,2), (1,-1),
        // (1,0), (1,1), which stay sorted by (input, candidate) as RowOf requires.
        for (size_t i = 0; i < tableau.inputs.size(); ++i) {
            rows_.push_back({static_cast<int>(i), -1});
            for (size_t k = 0; k < tableau.inputs[i].candidates.size(); ++k)
                if (document_.CandidateShown(i, k))
                    rows_.push_back({static_cast<int>(i), static_cast<int>(k)});
        }
        // Cached names are dropped along with the shape, so they are rebuilt for the new rows.
        names_.assign(tableau.inputs.size(), std::nullopt);
        Rank();
        endResetModel();
        return Change::Shape;
    }
    if (document_.Revision() == seenCells_)
        return Change::None;
    seenCells_ = document_.Revision();
    Rank();
    // With no rows, index(-1, ...) would be invalid, so no dataChanged is sent.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return Change::Cells;
}

void TableauTableModel::Rank()
{
    // Before evaluation rankings_ stays empty; every read of it is reached only after Outcome
    // returned non-null, and Outcome needs Evaluated().
    rankings_.clear();
    if (document_.Evaluated())
        rankings_ = qm::RankUnderColumnOrder(CurrentTableau(), CurrentEvaluation());
}

std::optional<TableauRowPlace> TableauTableModel::Place(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return std::nullopt;
    return rows_[static_cast<size_t>(row)];
}

int TableauTableModel::RowOf(int input, int candidate) const
{
    // The input is checked before inputs[input] is read; candidate -1 is accepted as the heading
    // row.
    if (input < 0 || input >= static_cast<int>(CurrentTableau().inputs.size()) || candidate < -1 ||
        candidate >= static_cast<int>(CurrentTableau().inputs[input].candidates.size()))
        return -1;
    // The rows are in the order of inputs and candidates, a heading (-1) first; hidden candidates have none.
    const auto before = [](const TableauRowPlace& place, std::pair<int, int> wanted) {
        return std::pair(place.input, place.candidate) < wanted;
    };
    // With the rows above, RowOf(0, 2) finds index 2, while RowOf(0, 1) lands on (0,2), does not
    // match, and gives -1, because a hidden candidate has no row.
    const auto found = std::lower_bound(rows_.begin(), rows_.end(), std::pair(input, candidate), before);
    if (found == rows_.end() || found->input != input || found->candidate != candidate)
        return -1;
    return static_cast<int>(found - rows_.begin());
}

int TableauTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TableauTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant TableauTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    switch (section) {
    case kMarkColumn: return QString();
    case kCandidateColumn: return tr("Candidate");
    case kFrequencyColumn: return tr("Freq");
    // Constraint columns map back by offset, so section 4 shows constraints[1].
    default: return FromBytes(CurrentTableau().constraints[static_cast<size_t>(section - kFirstConstraintColumn)]);
    }
}

Qt::ItemFlags TableauTableModel::flags(const QModelIndex& index) const
{
    const std::optional<TableauRowPlace> place = Place(index.row());
    if (!place || !index.isValid())
        return QAbstractTableModel::flags(index);
    const Qt::ItemFlags fixed = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Only a candidate's frequency cell is editable; heading rows and all other cells can only be
    // selected.
    return index.column() == kFrequencyColumn && place->candidate >= 0 ? fixed | Qt::ItemIsEditable : fixed;
}

QVariant TableauTableModel::data(const QModelIndex& index, int role) const
{
    const std::optional<TableauRowPlace> place = Place(index.row());
    if (!place || !index.isValid() || index.column() >= columnCount())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    // Edit shares the display text, so an editor opens on the current frequency.
    case Qt::EditRole: return Text(*place, column);
    case Qt::ToolTipRole: {
        const QString tip = ToolTip(*place, column);
        // An empty tip is returned as an invalid QVariant, not as an empty string.
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::BackgroundRole: return Background(*place, column);
    case Qt::FontRole: return Font(*place, column);
    case Qt::TextAlignmentRole:
        if (column == kMarkColumn || column >= kFirstConstraintColumn)
            return static_cast<int>(Qt::AlignCenter);
        return {};
    default: return {};
    }
}

bool TableauTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const std::optional<TableauRowPlace> place = Place(index.row());
    if (role != Qt::EditRole || !place || place->candidate < 0 || index.column() != kFrequencyColumn)
        return false;
    // Nothing is stored here: the cell goes on showing the document's frequency until the window
    // changes the document and Sync runs, and the text is sent out unparsed.
    emit frequencyTyped(place->input, place->candidate, value.toString());
    return true;
}

const qm::RowOutcome* TableauTableModel::Outcome(const TableauRowPlace& place) const
{
    // Heading rows and an unevaluated document have no outcome, and callers read null as not yet
    // evaluated.
    if (!document_.Evaluated() || place.candidate < 0)
        return nullptr;
    return &CurrentEvaluation().rows[static_cast<size_t>(place.input)][static_cast<size_t>(place.candidate)];
}

const std::string& TableauTableModel::CandidateName(const TableauRowPlace& place) const
{
    std::optional<std::vector<std::string>>& names = names_[static_cast<size_t>(place.input)];
    // Built for the whole input at the first request, since names are worked out over all its
    // candidates; the member is mutable because data() is const.
    if (!names)
        names = qm::CandidateNames(CurrentTableau().inputs[static_cast<size_t>(place.input)], document_.Naming());
    return names->at(static_cast<size_t>(place.candidate));
}

QString TableauTableModel::Text(const TableauRowPlace& place, int column) const
{
    const qm::TableauInput& input = CurrentTableau().inputs[static_cast<size_t>(place.input)];
    // A heading row shows text only in the candidate column: the input form between slashes.
    if (place.candidate < 0) {
        // Transcriptions as a paper writes them; the typed form in the tip.
        return column == kCandidateColumn
                   ? QStringLiteral("/%1/").arg(FromBytes(qm::InputForm(input, document_.Naming())))
                   : QString();
    }
    const qm::RowOutcome* outcome = Outcome(place);
    switch (column) {
    case kMarkColumn:
        // The hand appears only once the document is evaluated and the input's ranking marks this
        // candidate optimal.
        return outcome && rankings_[static_cast<size_t>(place.input)].optimal[static_cast<size_t>(place.candidate)]
                   ? kHand
                   : QString();
    case kCandidateColumn: {
        const QString name = FromBytes(CandidateName(place));
        return outcome && !outcome->warnings.empty() ? name + kWarned : name;
    }
    case kFrequencyColumn:
        return QString::number(input.candidates[static_cast<size_t>(place.candidate)].frequency);
    default:
        if (!outcome)
            return kNotYetEvaluated;
        // Never a number for a failed cell: it says it failed, the tip says why.
        const size_t constraint = static_cast<size_t>(column - kFirstConstraintColumn);
        if (!outcome->Marks(constraint))
            return failed_;
        // The marks text draws on the input's ranking and all of its outcome rows, written as
        // asterisks or numbers according to the document's setting.
        return FromBytes(qm::CellMarksText(rankings_[static_cast<size_t>(place.input)],
                                           CurrentEvaluation().rows[static_cast<size_t>(place.input)],
                                           static_cast<size_t>(place.candidate), constraint,
                                           document_.MarksAsAsterisks() ? qm::MarksWriting::Asterisks
                                                                        : qm::MarksWriting::Numbers));
    }
}

bool TableauTableModel::IsAttestedLoser(const TableauRowPlace& place) const
{
    if (!Outcome(place))
        return false;
    const std::vector<size_t>& losers = rankings_[static_cast<size_t>(place.input)].attestedLosers;
    // A linear search of the input's attested losers; an unevaluated row is never one.
    return std::find(losers.begin(), losers.end(), static_cast<size_t>(place.candidate)) != losers.end();
}

QString TableauTableModel::ToolTip(const TableauRowPlace& place, int column) const
{
    const qm::TableauInput& input = CurrentTableau().inputs[static_cast<size_t>(place.input)];
    // A heading's tip is its input row as typed, beside the slashed form that the cell shows.
    if (place.candidate < 0)
        return column == kCandidateColumn ? FromBytes(qm::ShownRow(input.row)) : QString();
    const qm::RowOutcome* outcome = Outcome(place);
    switch (column) {
    case kMarkColumn: return {};
    case kCandidateColumn: {
        const QString typed = FromBytes(qm::ShownRow(input.candidates[static_cast<size_t>(place.candidate)].row));
        return outcome && !outcome->warnings.empty() ? typed + QLatin1Char('\n') + FromByteLines(outcome->warnings)
                                                     : typed;
    }
    case kFrequencyColumn: return IsAttestedLoser(place) ? attestedLoser_ : QString();
    default: {
        if (!outcome)
            return {};
        const qm::CellOutcome cell = CurrentEvaluation().Cell(static_cast<size_t>(place.input),
                                                      static_cast<size_t>(place.candidate),
                                                      static_cast<size_t>(column - kFirstConstraintColumn));
        // A constraint cell's tip holds the failure reason, and is empty when the cell has marks.
        return cell.marks ? QString() : FromBytes(cell.failure);
    }
    }
}

QVariant TableauTableModel::Background(const TableauRowPlace& place, int column) const
{
    // The frequency column is checked before the outcome is fetched, because IsAttestedLoser makes
    // its own evaluated check.
    if (column == kFrequencyColumn)
        return IsAttestedLoser(place) ? QVariant(QBrush(kAttestedLoser)) : QVariant();
    const qm::RowOutcome* outcome = Outcome(place);
    if (column < kFirstConstraintColumn || !outcome)
        return {};
    const size_t constraint = static_cast<size_t>(column - kFirstConstraintColumn);
    // The failure colour wins over the ranking's shading.
    if (!outcome->Marks(constraint))
        return QBrush(kFailed);
    if (rankings_[static_cast<size_t>(place.input)].shaded[static_cast<size_t>(place.candidate)][constraint])
        return QBrush(kShade);
    return {};
}

QVariant TableauTableModel::Font(const TableauRowPlace& place, int column) const
{
    // Every row's mark column, heading rows included, uses the hand font, though heading rows
    // never show a hand.
    if (column == kMarkColumn)
        return fonts_.hand;
    if (column != kCandidateColumn)
        return {};
    if (place.candidate >= 0)
        return fonts_.form;
    // Heading forms use the form font in bold, so inputs stand out from their candidates.
    QFont bold = fonts_.form;
    bold.setBold(true);
    return bold;
}

} // namespace qm_ui
