#pragma once

// How the writer turns stored floats back into the text of a data file, so
// that a save writes what was read and a reload gives the same floats.

#include "SurveyState.h"

#include <string>

// A value a .dat reader stored as (value + 0.0001): the offset is taken off
// again and the rest written with six significant digits. A remainder within
// half a step of the float is not in the float at all and is written as 0,
// so a typed 0 comes back as 0 and not as 0.0001 or -2.5e-12.
std::string TableValueText(float stored);

// The float a value set in the program (a dragged point) is stored as, so
// that a save writes it as set: as a table's reader would store it typed,
// with the 0.0001 TableValueText takes off; a collection's value as it is.
float StoredAsRead(float value, TFileFormat format);

// A .ves coordinate: six significant digits where they read back as the same
// float, else as many as it takes, up to the nine that every float needs.
// Projected coordinates in metres need eight or nine.
std::string CoordinateText(float value);
