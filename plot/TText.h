#pragma once

// A line of text: the page title and the panel titles. (X1, Y1) is the
// top-left corner of the text; X2, Y2 hold the far corner of the text box
// once HitTest has measured it.

#include "TUnit.h"

#include <string>

class TText final : public TUnit {
public:
    std::string Text;

    TText();
    TText(float x, float y, std::string text);

    // Inside the box of GBK length × lfWidth by lfHeight, edges included;
    // stores the far corner in X2, Y2.
    bool HitTest(int x, int y) override;
    // Text in the object's own font and the canvas font's colour; the pen
    // takes Color (and keeps it) and PenMode (restored).
    void Draw(TCanvas* canvas) override;
};
