#pragma once

struct TSurveyState;

// Writes Records back into FileName, replacing its content, in the format
// its extension (".ves", compared in lower case) and IsSounding choose. A
// file that cannot be written is reported in a warning box and left exactly
// as it was; the new content replaces it only once all of it is written.
// Changes no member; a sounding label that is not an integer throws
// EConvertError, with the file left as it was.
void SaveResults(const TSurveyState& State);
