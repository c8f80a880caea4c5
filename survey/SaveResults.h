#pragma once

struct TSurveyState;

// Writes Records back into FileName, replacing its content, in the format
// of the reader that filled them (ReadAs), whatever the file is called.
// Records that no reader filled go by the extension (".ves", compared in
// lower case) and IsSounding.
//
// When the reader left rows of the file out of Records, the user is asked
// first (Yes/No) whether the file may lose them; No writes nothing. After a
// save the file holds no such rows any more, so LeftOut is emptied.
//
// A file that cannot be written is reported in a warning box that names the
// system's reason, and left as it was (see TTextFileWriter for the two ways
// a save goes). The one exception, a write into the file itself that fails
// after it has begun to overwrite the old content, gets a box of its own
// that names the file and says it is damaged. A sounding label that is not an integer throws
// EConvertError, with the file left as it was.
//
// False when nothing was saved (the user said No, or the warning box was
// shown): the callers must then keep the results counted as unsaved. A
// profile without records leaves the file as it is and counts as saved,
// since there is nothing to write.
bool SaveResults(TSurveyState& State);
