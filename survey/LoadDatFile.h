#pragma once

struct TSurveyState;

// The single entry for reading a .dat table: checks its header and type
// lines, reads it as a sounding or a profile table into Records, fills
// Stations, unticks the six parameter boxes (each ticked one runs its click
// command) and names the file in status panel 1 when data were loaded. The
// caller has set FileName, the folder's array, IsSounding from that array,
// emptied Stations and cleared DataLoaded, and reads DataLoaded afterwards.
// A field that is not a number throws EConvertError naming the file and the
// line; a read the system fails throws EFileReadError. Either way the caller
// must treat the open as failed, whatever Records hold.
void LoadDatFile(TSurveyState& State);
