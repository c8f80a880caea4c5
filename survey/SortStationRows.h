#pragma once

struct TSurveyState;

// Puts the readings of the selected sounding station in ascending AB/2, in
// place. Profiles keep the order of their file. The exchange sort is not
// stable, and the saved file shows its order, so it is kept as it is.
void SortStationRows(TSurveyState& State);
