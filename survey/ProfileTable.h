#pragma once

// The .dat profile table: its reader and its lines in the results writer.

class TTextFileWriter;
struct TSurveyState;

// Reads FileName as a profile table: curve A (and curve B under combined
// profiling) in file order, the array from the type line, Stations "A" and
// "B" for combined profiling. A field that is not a number throws
// EConvertError naming the file and the line, with nothing added to Records;
// a read the system fails throws EFileReadError.
void LoadProfileFile(TSurveyState& State);

// The profile-table lines of records 0 and 1. False, with nothing written,
// when Records is empty: there is no table to write, and the file on disk
// is then left as it is.
bool WriteProfileTable(const TSurveyState& State, TTextFileWriter& out);
