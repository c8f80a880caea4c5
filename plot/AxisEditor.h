#pragma once

// The axis-settings dialog belongs to the window layer; the window installs
// it here as the editor that TAxis::Edit calls, so the plot layer needs no
// widgets. Without an editor, Edit does nothing.

#include <functional>

class TAxis;

using TAxisEditor = std::function<void(TAxis&)>;

// Installs an editor and returns the previous one; an empty one uninstalls.
TAxisEditor SetAxisEditor(TAxisEditor editor);
const TAxisEditor& AxisEditor();
