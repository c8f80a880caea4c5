#pragma once

#include "info.h"
#include "xy.h"

#include <string>

// One station block of a .ves collection as read. Name and the texts of Info
// are the file's bytes, not decoded.
struct TStation {
    std::string Name = "unknown";
    xy Aux;    // the auxiliary pair list
    xy Curve;  // X = AB/2, Y = apparent resistivity
    info Info;
};
