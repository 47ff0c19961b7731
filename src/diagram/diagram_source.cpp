// Label texts and a representation read for the layout, present and absent parts.

#include "diagram/diagram_builder.h"

#include "model/node_values.h"

namespace qm::layout {

// Memoizes text sizes: the key is the text with one character for the style appended, so each text
// and style pair is measured once (text "ab" in style 2 gives key "ab2"), and later calls return
// the stored size.
TextSize Measurer::Of(const std::string& text, LabelStyle style)
{
    std::string key = text;
    key.push_back(static_cast<char>('0' + static_cast<int>(style)));
    auto found = known_.find(key);
    if (found == known_.end())
        found = known_.emplace(std::move(key), measure_(text, style)).first;
    return found->second;
}

std::string OpenText(int32_t value)
{
    // An absent open-value text becomes empty, and the minus check below then does nothing.
    std::string text = OpenValueText(value).value_or("");
    // A leading hyphen is swapped for kMinus: "-1" becomes kMinus followed by "1".
    if (!text.empty() && text[0] == '-')
        text = kMinus + text.substr(1);
    return text;
}

std::string ProsodyLabel(const TNode& node)
{
    const std::string base = node.Name == kFoot ? "Ft" : node.Name == kSyllable ? "\xCF\x83" : "\xCE\xBC"; // σ μ
    // The open-value text goes in front of the tier name, so an empty open text leaves the bare
    // name.
    return OpenText(node.Value) + base;
}

std::string FeatureLabel(const TNode& node)
{
    if (IsOpenValue(node.Value)) // a narrow space: small type runs "α" into "a"
        return OpenText(node.Value) + "\xE2\x80\xAF" + node.Name;
    // Value 1 gives "+Name" and 0 gives kMinus then Name; any other value is written as a number
    // and a space, so 3 gives "3 Name".
    if (node.Value == 1)
        return "+" + node.Name;
    if (node.Value == 0)
        return kMinus + node.Name;
    return std::to_string(node.Value) + " " + node.Name;
}

DiagramTier ProsodyTier(const std::string& name)
{
    if (name == kFoot)
        return DiagramTier::Foot;
    if (name == kSyllable)
        return DiagramTier::Syllable;
    // Any name that is neither the foot nor the syllable name falls to the mora tier.
    return DiagramTier::Mora;
}

bool IsPlaceholderName(const std::string& name) { return name == kInsertion || name == kDeletion; }

namespace {

template <typename Part>
void AddRelations(Source& source, const Part& part, bool absent)
{
    // Each relation carries the absent flag of the part it came from; nothing is deduplicated.
    for (const TPair& pair : part.iDomRs)
        source.iDom.push_back({pair, absent});
    for (const TPair& pair : part.DomRs)
        source.dom.push_back({pair, absent});
    // Immediate and general precedence both land in the one prec list.
    for (const TPairs* pairs : {&part.iPrecRs, &part.PrecRs})
        for (const TPair& pair : *pairs)
            source.prec.push_back({pair, absent});
    for (const TPair& pair : part.KRs)
        source.k.push_back({pair, absent});
    for (const TGTriple& triple : part.GRs)
        source.g.push_back({triple, absent});
}

} // namespace

Source ReadSource(DiagramSide side, const TRepresentation& rep, const FormColumns& columns)
{
    // The source keeps pointers to rep and columns, so both must outlive it.
    Source source{side, &rep, &columns, {}, {}, {}, {}, {}, {}};
    std::unordered_map<int32_t, size_t> last;
    // Records the index of each id's last occurrence. For ids 3, 5, 3 the map holds 3→2 and 5→1,
    // so the next loop keeps 5 and then the second 3.
    for (size_t i = 0; i < rep.Nodes.size(); ++i)
        last[rep.Nodes[i].Id] = i;
    for (size_t i = 0; i < rep.Nodes.size(); ++i)
        if (last.at(rep.Nodes[i].Id) == i)
            source.nodes.push_back({rep.Nodes[i], false});
    // An id both present and absent is drawn once, as present.
    std::unordered_map<int32_t, size_t> lastAbsent;
    for (size_t i = 0; i < rep.Absent.Nodes.size(); ++i)
        lastAbsent[rep.Absent.Nodes[i].Id] = i;
    // An absent node is kept only at its last occurrence and only when no present node has the
    // same id.
    for (size_t i = 0; i < rep.Absent.Nodes.size(); ++i)
        if (lastAbsent.at(rep.Absent.Nodes[i].Id) == i && !last.count(rep.Absent.Nodes[i].Id))
            source.nodes.push_back({rep.Absent.Nodes[i], true});
    AddRelations(source, rep, false);
    AddRelations(source, rep.Absent, true);
    return source;
}

} // namespace qm::layout
