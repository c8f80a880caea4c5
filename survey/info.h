#pragma once

#include <string>

// A station block's coordinates and its four free text lines; the lines do
// not reach the record but are kept beside it (TStationTexts).
struct info {
    float X = 0;
    float Y = 0;
    std::string WorkArea = "Unknown";
    std::string FileKind = "unknown";
    std::string Operator = "Me";
    std::string Instrument = "Sond";
};
