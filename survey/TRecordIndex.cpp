/*
 * Keeps, for each first label, the position of the first record carrying it, taking in only
 * records appended since the last call. After Invalidate, Find checks the records against seen
 * once and rebuilds when any record taken in changed, then tries the previous answer before the
 * map.
 */
#include "TRecordIndex.h"

bool TRecordIndex::Labelled(const std::vector<data>& records, size_t at, std::string_view label)
{
    return at < records.size() && !records[at].Labels.empty() && records[at].Labels.front() == label;
}

void TRecordIndex::Rebuild(const std::vector<data>& records)
{
    ++rebuilds;
    first.clear();
    seen.clear();
    last = -1;
    Sync(records);
}

void TRecordIndex::Sync(const std::vector<data>& records)
{
    for (size_t i = seen.size(); i < records.size(); ++i) {
        const data& record = records[i];
        if (record.Labels.empty()) {
            seen.emplace_back();
            continue;
        }
        seen.emplace_back(record.Labels.front());
        // emplace keeps an existing key, so a repeated label keeps its earliest position, as the
        // linear search answers.
        first.emplace(record.Labels.front(), static_cast<int>(i));
    }
}

bool TRecordIndex::StillMatches(const std::vector<data>& records) const
{
    // Fewer records than were taken in means some were removed.
    if (records.size() < seen.size()) return false;
    for (size_t i = 0; i < seen.size(); ++i) {
        const std::vector<std::string>& labels = records[i].Labels;
        if (labels.empty() != !seen[i].has_value()) return false;
        if (!labels.empty() && labels.front() != *seen[i]) return false;
    }
    return true;
}

int TRecordIndex::Find(const std::vector<data>& records, std::string_view label)
{
    if (unchecked) {
        unchecked = false;
        if (!StillMatches(records)) Rebuild(records);
    }
    Sync(records);

    // The last answer stands while no earlier record took the label, which
    // holds as long as records are only appended.
    if (last >= 0 && Labelled(records, static_cast<size_t>(last), label)) return last;
    const auto found = first.find(label);
    last = found == first.end() ? -1 : found->second;
    return last;
}
