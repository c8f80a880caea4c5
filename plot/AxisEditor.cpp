/*
 * Holds one axis editor in a function-local static made on first use; SetAxisEditor swaps it in
 * and AxisEditor reads it.
 */
#include "AxisEditor.h"

#include <utility>

namespace {

TAxisEditor& Installed()
{
    static TAxisEditor editor;
    return editor;
}

} // namespace

TAxisEditor SetAxisEditor(TAxisEditor editor) { return std::exchange(Installed(), std::move(editor)); }

const TAxisEditor& AxisEditor() { return Installed(); }
