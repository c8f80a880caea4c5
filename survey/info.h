#pragma once

#include <string>

// A station block's coordinates and its four free text lines; the lines do
// not reach the record but are kept beside it (TStationTexts), as are the
// coordinates' texts. Texts hold the file's bytes.
struct info {
    float X = 0;
    float Y = 0;
    std::string WorkArea = "Unknown";
    std::string FileKind = "unknown";
    std::string Operator = "Me";
    std::string Instrument = "Sond";
    std::string XText;  // the first coordinate as the file spelled it
    std::string YText;
};
