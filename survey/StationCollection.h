#pragma once

// The .ves station collection: the block reader, the collection reader and
// its lines in the results writer.

#include "TStation.h"

#include <string>

class TTextFileReader;
class TTextFileWriter;
struct TSurveyState;

// Reads one station block from where the previous one ended. True when the
// whole block was read; false when a read failed (no number where one must
// stand, the file ended, a line too long, a count above 200), after which
// nothing more is read. Only values actually read are stored: the curve and
// auxiliary lists hold the complete pairs read before a failure.
bool ReadStation(TTextFileReader& in, TStation& station);

// Reads FileName as a station collection into Records, one record per
// station, and reports in status panel 1. A count line that is not an
// integer throws EConvertError with Records empty.
void LoadVesFile(TSurveyState& State);

// The station-collection lines of every record; extension is the lower-cased
// extension of the file name.
void WriteStationCollection(const TSurveyState& State, const std::string& extension, TTextFileWriter& out);
