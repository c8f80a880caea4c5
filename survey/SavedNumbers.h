#pragma once

// How the writer turns stored floats back into the text of a data file, so
// that a save writes what was read and a reload gives the same floats.

#include <string>

// A value a .dat reader stored as (value + 0.0001): the offset is taken off
// again and the rest written with six significant digits. A remainder within
// half a step of the float is not in the float at all and is written as 0,
// so a typed 0 comes back as 0 and not as 0.0001 or -2.5e-12.
std::string TableValueText(float stored);

// A .ves coordinate: six significant digits where they read back as the same
// float, else as many as it takes, up to the nine that every float needs.
// Projected coordinates in metres need eight or nine.
std::string CoordinateText(float value);
