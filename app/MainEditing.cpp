// The main window's point editing and smoothing: the arithmetic lives in
// plot/, these members wire it to the window's state.

#include "Main.h"

#include "FigureHost.h"

void TMainForm::RebuildCurve(int k) { figure->Figure().RebuildCurve(k); }

void TMainForm::N19Click() {}
