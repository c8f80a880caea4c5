#pragma once

#include <string>
#include <vector>

// One sounding station or one profile curve. Labels .. ZP hold one entry per
// reading and always grow together; AuxY and AuxX are a station block's
// auxiliary pair list with a length of their own. Held by value.
struct data {
    std::vector<std::string> Labels;  // station or point label of each reading
    std::vector<float> X;             // N (tables) or the station's first coordinate (.ves)
    std::vector<float> Y;             // 0 (tables) or the station's second coordinate (.ves)
    std::vector<float> AB2;           // AB/2, metres: a sounding's x values
    std::vector<float> MN2;           // MN/2, metres
    std::vector<float> RO;            // apparent resistivity (panel 0)
    std::vector<float> M1;            // apparent polarisability (panel 5)
    std::vector<float> R;             // deviation (panel 4)
    std::vector<float> TH;            // half-life time (panel 2)
    std::vector<float> TD;            // decay rate (panel 3)
    std::vector<float> ZP;            // combined induced-polarisation parameter (panel 1)
    std::vector<float> AuxY;          // second value of each auxiliary pair
    std::vector<float> AuxX;          // first value of each auxiliary pair
};
