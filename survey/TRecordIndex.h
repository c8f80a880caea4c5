#pragma once

// Finds the first record whose first label equals a text, in constant time,
// so that grouping a table's rows by station stays linear in the rows. It
// answers exactly as the linear search does: the first record in order with
// that exact label.

#include "data.h"

#include <string>
#include <unordered_map>
#include <vector>

class TRecordIndex {
public:
    // Takes in the records appended since the last call. The records may
    // change between calls (pending window messages run in the middle of a
    // load); an index that no longer matches is built again.
    void Sync(const std::vector<data>& records);
    // Position of the first record labelled label, or -1.
    int Find(const std::vector<data>& records, const std::string& label);
    // Other commands may have run (pending window messages): a label not
    // found is looked for again in the records as they are now.
    void Invalidate() { stale = true; }

private:
    void Rebuild(const std::vector<data>& records);

    std::unordered_map<std::string, int> first;
    size_t indexed = 0;
    bool stale = false;
};
