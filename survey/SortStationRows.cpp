/*
 * Sorts the selected sounding record's readings by AB/2 with an exchange sort. The same index is
 * swapped in each of the eight reading arrays, so every reading moves as a unit. Non-sounding
 * surveys, no selection and an empty AB/2 all return without change.
 */
#include "SortStationRows.h"

#include "SurveyState.h"

#include <algorithm>
#include <utility>

void SortStationRows(TSurveyState& State)
{
    if (!State.IsSounding) return;
    data* record = State.SelectedRecord();
    if (!record || record->AB2.empty()) return;
    data& r = *record;
    // Only the readings every member holds take part, should a record ever
    // arrive with members of unequal length.
    const size_t n = std::min({r.AB2.size(), r.MN2.size(), r.RO.size(), r.M1.size(), r.R.size(), r.TH.size(),
                               r.TD.size(), r.ZP.size()});
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // Strict comparison leaves equal AB/2 unswapped. With AB/2 {3,1,2}: i=0 swaps with j=1
            // to give {1,3,2}, then i=1 swaps with j=2 to give {1,2,3}.
            if (r.AB2[i] > r.AB2[j]) {
                std::swap(r.AB2[i], r.AB2[j]);
                std::swap(r.MN2[i], r.MN2[j]);
                std::swap(r.RO[i], r.RO[j]);
                std::swap(r.M1[i], r.M1[j]);
                std::swap(r.R[i], r.R[j]);
                std::swap(r.TH[i], r.TH[j]);
                std::swap(r.TD[i], r.TD[j]);
                std::swap(r.ZP[i], r.ZP[j]);
            }
        }
    }
}
