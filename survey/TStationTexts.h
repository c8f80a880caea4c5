#pragma once

#include <string>

// The four free text lines of a .ves station block, trimmed as read, kept
// beside the station's record so that a save writes them back in their places.
struct TStationTexts {
    std::string WorkArea;
    std::string FileKind;
    std::string Operator;
    std::string Instrument;
};
