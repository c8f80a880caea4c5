#pragma once

// The .dat sounding table: its reader, the station look-up it groups rows
// with, and its lines in the results writer.

class TRecordIndex;
class TTextFileWriter;
struct TSurveyState;

// Reads FileName as a sounding table into Records (emptied by the caller):
// one record per station number, in the order the numbers first appear.
// May set the array from the type line; sets DataLoaded when a row is
// accepted. A field that is not a number throws EConvertError naming the
// file and the line, and a read the system fails EFileReadError; the rows
// accepted before stay in Records, and the open command drops them.
void LoadSoundingFile(TSurveyState& State);
// The same, grouping the rows through the caller's index, whose rebuilds a
// test can count.
void LoadSoundingFile(TSurveyState& State, TRecordIndex& index);

// Whether a record's first label is the decimal text of number; index gets
// its position, or 0.
bool FindRecordByNumber(const TSurveyState& State, int number, int& index);

// The sounding-table lines of every record. A first label that is not an
// integer throws EConvertError; the caller's writer then drops the new file.
void WriteSoundingTable(const TSurveyState& State, TTextFileWriter& out);
