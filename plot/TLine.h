#pragma once

// A straight segment from (X1, Y1) to (X2, Y2); also the base of TAxis.

#include "LPoint.h"
#include "TUnit.h"

class TLine : public TUnit {
public:
    // Near-black grey (10, 10, 10), width 1, solid.
    TLine(LPoint start, LPoint end);

    void Edit() override;
    // Within 5 pixels: of the segment when it is vertical or horizontal, of
    // the whole infinite line otherwise.
    bool HitTest(int x, int y) override;
    // One segment with the object's colour, style and mode (restored after);
    // the canvas pen width stays as it is.
    void Draw(TCanvas* canvas) override;
};
