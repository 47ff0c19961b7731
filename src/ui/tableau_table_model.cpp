#include "ui/tableau_table_model.h"

#include "ui/text_boundary.h"

#include <QBrush>
#include <QColor>
#include <QStringList>

#include <algorithm>

namespace qm_ui {

namespace {

const QColor kShade(200, 200, 200);
const QColor kFailed(255, 205, 205);
const QColor kAttestedLoser(255, 225, 170);
const QString kHand = QStringLiteral("\u261E");
const QString kNotYetEvaluated = QStringLiteral("\u2026");
const QString kWarned = QStringLiteral("  \u26A0");

// A count as a number, or as asterisks with "!" after the fatal one.
QString CountText(int count, bool asterisks, std::optional<int> fatalAfter)
{
    if (!asterisks)
        return fatalAfter ? QString::number(count) + QLatin1Char('!') : QString::number(count);
    QString marks;
    for (int k = 1; k <= count; ++k) {
        marks += QLatin1Char('*');
        if (fatalAfter && k == *fatalAfter + 1)
            marks += QLatin1Char('!');
    }
    return marks;
}

QString JoinedLines(const std::vector<std::string>& lines)
{
    QStringList joined;
    for (const std::string& line : lines)
        joined << FromBytes(line);
    return joined.join(QLatin1Char('\n'));
}

} // namespace

TableauTableModel::TableauTableModel(const qm::Tableau& tableau, const qm::Evaluation& evaluation, QObject* parent)
    : QAbstractTableModel(parent), tableau_(tableau), evaluation_(evaluation), failed_(tr("failed")),
      attestedLoser_(tr("Attested but not optimal under this ranking"))
{
}

void TableauTableModel::Rebuild(const TableauDisplay& display)
{
    beginResetModel();
    display_ = display;
    rows_.clear();
    for (size_t i = 0; i < tableau_.inputs.size(); ++i) {
        rows_.push_back({static_cast<int>(i), -1});
        for (size_t k = 0; k < tableau_.inputs[i].candidates.size(); ++k)
            rows_.push_back({static_cast<int>(i), static_cast<int>(k)});
    }
    names_.assign(tableau_.inputs.size(), std::nullopt);
    Rank();
    endResetModel();
}

void TableauTableModel::Repaint(const TableauDisplay& display)
{
    display_ = display;
    Rank();
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TableauTableModel::Rank()
{
    rankings_.clear();
    if (display_.evaluated)
        rankings_ = qm::RankUnderColumnOrder(tableau_, evaluation_);
}

std::optional<TableauRowPlace> TableauTableModel::Place(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return std::nullopt;
    return rows_[static_cast<size_t>(row)];
}

int TableauTableModel::RowOf(int input, int candidate) const
{
    if (input < 0 || input >= static_cast<int>(tableau_.inputs.size()) || candidate < -1 ||
        candidate >= static_cast<int>(tableau_.inputs[input].candidates.size()))
        return -1;
    int row = 0;
    for (int i = 0; i < input; ++i)
        row += 1 + static_cast<int>(tableau_.inputs[i].candidates.size());
    return row + 1 + candidate;
}

int TableauTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TableauTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kFirstConstraintColumn + static_cast<int>(tableau_.constraints.size());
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
    default: return FromBytes(tableau_.constraints[static_cast<size_t>(section - kFirstConstraintColumn)]);
    }
}

Qt::ItemFlags TableauTableModel::flags(const QModelIndex& index) const
{
    const std::optional<TableauRowPlace> place = Place(index.row());
    if (!place || !index.isValid())
        return QAbstractTableModel::flags(index);
    const Qt::ItemFlags fixed = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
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
    case Qt::EditRole: return Text(*place, column);
    case Qt::ToolTipRole: {
        const QString tip = ToolTip(*place, column);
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
    emit frequencyTyped(place->input, place->candidate, value.toString());
    return true;
}

const qm::RowOutcome* TableauTableModel::Outcome(const TableauRowPlace& place) const
{
    if (!display_.evaluated || place.candidate < 0)
        return nullptr;
    return &evaluation_.rows[static_cast<size_t>(place.input)][static_cast<size_t>(place.candidate)];
}

const std::string& TableauTableModel::CandidateName(const TableauRowPlace& place) const
{
    std::optional<std::vector<std::string>>& names = names_[static_cast<size_t>(place.input)];
    if (!names)
        names = qm::CandidateNames(tableau_.inputs[static_cast<size_t>(place.input)], display_.naming);
    return names->at(static_cast<size_t>(place.candidate));
}

QString TableauTableModel::Text(const TableauRowPlace& place, int column) const
{
    const qm::TableauInput& input = tableau_.inputs[static_cast<size_t>(place.input)];
    if (place.candidate < 0) {
        // Transcriptions as a paper writes them; the typed form in the tip.
        return column == kCandidateColumn
                   ? QStringLiteral("/%1/").arg(FromBytes(qm::InputForm(input, display_.naming)))
                   : QString();
    }
    const qm::RowOutcome* outcome = Outcome(place);
    switch (column) {
    case kMarkColumn:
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
        return outcome->Marks(static_cast<size_t>(column - kFirstConstraintColumn))
                   ? MarksText(place, static_cast<size_t>(column - kFirstConstraintColumn))
                   : failed_;
    }
}

QString TableauTableModel::MarksText(const TableauRowPlace& place, size_t constraint) const
{
    const qm::InputRanking& ranking = rankings_[static_cast<size_t>(place.input)];
    const auto& rows = evaluation_.rows[static_cast<size_t>(place.input)];
    std::optional<int> fatalAfter;
    if (ranking.fatalColumn[static_cast<size_t>(place.candidate)] == constraint) {
        // The fatal mark is the first that the optimal candidates do not have.
        const auto winner = std::find(ranking.optimal.begin(), ranking.optimal.end(), true);
        fatalAfter = rows[static_cast<size_t>(winner - ranking.optimal.begin())].Marks(constraint);
    }
    return CountText(*rows[static_cast<size_t>(place.candidate)].Marks(constraint), display_.asterisks, fatalAfter);
}

bool TableauTableModel::IsAttestedLoser(const TableauRowPlace& place) const
{
    if (!Outcome(place))
        return false;
    const std::vector<size_t>& losers = rankings_[static_cast<size_t>(place.input)].attestedLosers;
    return std::find(losers.begin(), losers.end(), static_cast<size_t>(place.candidate)) != losers.end();
}

QString TableauTableModel::ToolTip(const TableauRowPlace& place, int column) const
{
    const qm::TableauInput& input = tableau_.inputs[static_cast<size_t>(place.input)];
    if (place.candidate < 0)
        return column == kCandidateColumn ? FromBytes(qm::ShownRow(input.row)) : QString();
    const qm::RowOutcome* outcome = Outcome(place);
    switch (column) {
    case kMarkColumn: return {};
    case kCandidateColumn: {
        const QString typed = FromBytes(qm::ShownRow(input.candidates[static_cast<size_t>(place.candidate)].row));
        return outcome && !outcome->warnings.empty() ? typed + QLatin1Char('\n') + JoinedLines(outcome->warnings)
                                                     : typed;
    }
    case kFrequencyColumn: return IsAttestedLoser(place) ? attestedLoser_ : QString();
    default: {
        if (!outcome)
            return {};
        const qm::CellOutcome cell = evaluation_.Cell(static_cast<size_t>(place.input),
                                                      static_cast<size_t>(place.candidate),
                                                      static_cast<size_t>(column - kFirstConstraintColumn));
        return cell.marks ? QString() : FromBytes(cell.failure);
    }
    }
}

QVariant TableauTableModel::Background(const TableauRowPlace& place, int column) const
{
    if (column == kFrequencyColumn)
        return IsAttestedLoser(place) ? QVariant(QBrush(kAttestedLoser)) : QVariant();
    const qm::RowOutcome* outcome = Outcome(place);
    if (column < kFirstConstraintColumn || !outcome)
        return {};
    const size_t constraint = static_cast<size_t>(column - kFirstConstraintColumn);
    if (!outcome->Marks(constraint))
        return QBrush(kFailed);
    if (rankings_[static_cast<size_t>(place.input)].shaded[static_cast<size_t>(place.candidate)][constraint])
        return QBrush(kShade);
    return {};
}

QVariant TableauTableModel::Font(const TableauRowPlace& place, int column) const
{
    if (column == kMarkColumn)
        return display_.handFont;
    if (column != kCandidateColumn)
        return {};
    if (place.candidate >= 0)
        return display_.formFont;
    QFont bold = display_.formFont;
    bold.setBold(true);
    return bold;
}

} // namespace qm_ui
