#pragma once

// A write past the process's file-size limit (ulimit -f) raises SIGXFSZ,
// whose default action ends the program in the middle of the write: a save
// would die with the results lost and its temporary file left behind. With
// the signal caught by a handler that does nothing, the write fails with
// EFBIG ("File too large") instead, and the save reports it like a full disk.
//
// A handler rather than SIG_IGN: an ignored signal stays ignored in the
// programs started from here (the browser of the About box, a print
// spooler), a caught one is back to its default there.
//
// Leaves alone a disposition that someone else has set. Cheap enough to call
// before every save.
void CatchFileSizeSignal();
