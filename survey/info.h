#pragma once

#include <string>

// A station block's coordinates and its four free text lines, which are read
// but never reach a record.
struct info {
    float X = 0;
    float Y = 0;
    std::string WorkArea = "Unknown";
    std::string FileKind = "unknown";
    std::string Operator = "Me";
    std::string Instrument = "Sond";
};
