#include "TRecordIndex.h"

void TRecordIndex::Rebuild(const std::vector<data>& records)
{
    first.clear();
    indexed = 0;
    stale = false;
    Sync(records);
}

void TRecordIndex::Sync(const std::vector<data>& records)
{
    if (records.size() < indexed) {
        Rebuild(records);
        return;
    }
    for (; indexed < records.size(); ++indexed) {
        const data& record = records[indexed];
        if (!record.Labels.empty()) first.emplace(record.Labels.front(), static_cast<int>(indexed));
    }
}

int TRecordIndex::Find(const std::vector<data>& records, const std::string& label)
{
    Sync(records);
    const auto found = first.find(label);
    if (found == first.end()) {
        if (!stale) return -1;
        Rebuild(records);
        const auto again = first.find(label);
        return again == first.end() ? -1 : again->second;
    }
    const auto at = static_cast<size_t>(found->second);
    if (at < records.size() && !records[at].Labels.empty() && records[at].Labels.front() == label) return found->second;
    // The records were replaced under us: start again from what they are now.
    Rebuild(records);
    const auto again = first.find(label);
    return again == first.end() ? -1 : again->second;
}
