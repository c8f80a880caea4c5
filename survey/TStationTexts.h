#pragma once

#include <string>

// What a .ves station carries as read, kept beside its record so that a save
// writes it back byte for byte: the name, the two coordinates as the file
// spelled them (a float holds an eight-digit easting only to a few metres)
// and the four free text lines. Every member holds the file's own bytes,
// trimmed at both ends, in whatever encoding the file had; the record's
// Labels hold the name as the window shows it.
struct TStationTexts {
    std::string Name;
    std::string X;
    std::string Y;
    std::string WorkArea;
    std::string FileKind;
    std::string Operator;
    std::string Instrument;

    bool operator==(const TStationTexts&) const = default;
};
