#pragma once

// Which record member each panel shows, and in which unit. Shared by the
// figure, mouse editing and smoothing, so that a panel always reads and
// writes the member it draws.

#include "survey/data.h"

#include <cstddef>
#include <vector>

// The member of panel k (panel order: 0 RO, 1 ZP, 2 TH, 3 TD, 4 R, 5 M1);
// k outside 0..5 gives nullptr.
std::vector<float>* PanelMember(data& record, int k);
const std::vector<float>* PanelMember(const data& record, int k);

// A profile's half-life is shown in thousands; every other panel, and every
// panel of a sounding, shows the record's own value.
bool ShownInThousands(int k, bool sounding);
// value of the record as the panel's value axis shows it (float product).
float ShownValue(float stored, int k, bool sounding);
// The inverse: a value read off the panel's axis in the record's unit.
float StoredValue(float shown, int k, bool sounding);

// The first n x values of a panel: AB/2 for a sounding, the point labels
// read as decimal integers for a profile (throws EConvertError on a label
// that is not one, before the caller has changed anything).
std::vector<float> PanelXs(const data& record, bool sounding, size_t n);
