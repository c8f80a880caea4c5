#pragma once

// Finds the first record whose first label equals a text, in constant time,
// so that grouping a table's rows by station stays linear in the rows. It
// answers exactly as the linear search does: the first record in order with
// that exact label.
//
// Pending window messages run in the middle of a load, and a command run
// there may have changed the records (another file opened). After messages
// ran, the index checks the records against the labels it took in and
// builds itself again only when they really changed: a load in which
// nothing of the kind happened never rebuilds, however many rows were
// rejected.

#include "data.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TRecordIndex {
public:
    // Position of the first record labelled label, or -1.
    int Find(const std::vector<data>& records, std::string_view label);
    // Other commands may have run: the next look-up first checks the records.
    void Invalidate() { unchecked = true; }

    // How often the index was thrown away and built again.
    size_t Rebuilds() const { return rebuilds; }

private:
    // Lets the map be searched with a view of the label, without a copy.
    struct THash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    void Rebuild(const std::vector<data>& records);
    void Sync(const std::vector<data>& records);
    bool StillMatches(const std::vector<data>& records) const;
    static bool Labelled(const std::vector<data>& records, size_t at, std::string_view label);

    std::unordered_map<std::string, int, THash, std::equal_to<>> first;
    // The first label of every record taken in so far, none for a record
    // without readings: what the records must still hold for first to stand.
    std::vector<std::optional<std::string>> seen;
    bool unchecked = false;
    size_t rebuilds = 0;
    // Rows of one station mostly follow each other: the last answer is tried first.
    int last = -1;
};
