#include "model/id_index.h"

#include <algorithm>

namespace qm {

IdSlots::IdSlots(const std::vector<int32_t>& ids)
{
    if (ids.empty())
        return;
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    const int64_t span = static_cast<int64_t>(*high) - *low + 1;
    useTable_ = span <= 8 * static_cast<int64_t>(ids.size()) + 1024;
    low_ = *low;
    if (useTable_)
        table_.assign(static_cast<size_t>(span), -1);
    for (const int32_t id : ids) {
        if (useTable_) {
            int& slot = table_[static_cast<size_t>(static_cast<int64_t>(id) - low_)];
            if (slot < 0)
                slot = static_cast<int>(count_++);
        } else if (hashed_.emplace(id, static_cast<int>(count_)).second) {
            ++count_;
        }
    }
}

} // namespace qm
