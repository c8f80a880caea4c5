#pragma once

struct TSurveyState;

// Writes Records back into FileName, replacing its content, in the format
// its extension (".ves", compared in lower case) and IsSounding choose. A
// file that cannot be written is reported in a warning box and left exactly
// as it was; the new content replaces it only once all of it is written.
// Changes no member; a sounding label that is not an integer throws
// EConvertError, with the file left as it was.
// False only after the warning box was shown: the callers must then keep the
// results counted as unsaved. A profile without records leaves the file as it
// is and counts as saved, since there is nothing to write.
bool SaveResults(const TSurveyState& State);
