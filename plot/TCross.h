#pragma once

// The draggable marker of one plotted point: a plus sign centred on
// (X1, Y1), Width pixels across and Height pixels high. X2, Y2 is the corner
// at half the size. Drawn twice with pmNotXor, it leaves the canvas as it was.

#include "LPoint.h"
#include "TUnit.h"

#include <cstdint>

class TCross final : public TUnit {
public:
    int32_t Width;   // horizontal stroke
    int32_t Height;  // vertical stroke

    TCross(LPoint centre, int height, int width);

    void Edit() override;
    // Squared distance from the centre below 5: a grab radius just over 2 pixels.
    bool HitTest(int x, int y) override;
    // Colour, width and mode from the object (restored after); the pen
    // style is left alone.
    void Draw(TCanvas* canvas) override;
};
