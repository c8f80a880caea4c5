#pragma once

// The .ves station collection: the block reader, the collection reader and
// its lines in the results writer.

#include "TStation.h"

#include <string>

class TTextFileReader;
class TTextFileWriter;
struct TSurveyState;

// Where a block stood in the file, for the reports of a block not read in full.
struct TBlockLines {
    size_t Name = 0;     // the line of the station name
    size_t TooLong = 0;  // the first name or text line too long met in the block, or 0
    size_t Count = 0;    // the line of the curve count, or 0 when it was not read
    size_t AuxCount = 0; // the line of the auxiliary count, or 0 when it was not read
    size_t Stop = 0;     // the line where text stood in place of a number, or 0
};

// Reads one station block from where the previous one ended. True when the
// whole block was read; false when a read failed (no number where one must
// stand, the file ended, a count above 200 or an auxiliary count below 0),
// after which nothing more is read. The name and the text lines are kept as
// the file's bytes, and the coordinates' texts beside their floats. Only
// values actually read are stored: the curve and auxiliary lists hold the
// complete pairs read before a failure. Numbers may stand on lines of any
// length; a name or text line too long still counts as that line, so the
// block can be read to its end; lines tells where it was.
bool ReadStation(TTextFileReader& in, TStation& station, TBlockLines* lines = nullptr);

// Reads FileName as a station collection into Records, one record per
// station, with what each station carries as read in StationTexts, and
// reports in status panel 1. A reading that stops before the file ends, by a
// count line that promises fewer stations too, is told in one box: the
// station or the count, the line and the stations read.
// A count line that is not an integer throws EConvertError naming the file
// and the line, with Records empty; a read the system fails throws
// EFileReadError.
void LoadVesFile(TSurveyState& State);

// The station-collection lines of every record, each with the name, the
// coordinates and the text lines kept beside it, byte for byte; records
// without kept texts get their label, their coordinates and "WorkArea",
// extension, "Operator" and "Instrument".
void WriteStationCollection(const TSurveyState& State, const std::string& extension, TTextFileWriter& out);
