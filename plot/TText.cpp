/*
 * A text plot object: each hit test measures its box anew, and Draw uses its own font, then
 * restores the canvas font and pen mode.
 */
#include "TText.h"

#include "Pixel.h"

#include "platform/Gbk.h"

#include <utility>

TText::TText() : TUnit(1) {}

TText::TText(float x, float y, std::string text) : TUnit(1), Text(std::move(text))
{
    X1 = x;
    Y1 = y;
}

bool TText::HitTest(int x, int y)
{
    const int len = GbkLength(Text);
    // A GBK length of 5 at width 11 from X1 100 gives X2 155.
    X2 = X1 + static_cast<float>(len * Font.lfWidth);
    Y2 = Y1 + static_cast<float>(Font.lfHeight);
    return (x - X1) * (x - X2) <= 0 && (y - Y1) * (y - Y2) <= 0;
}

void TText::Draw(TCanvas* canvas)
{
    const TColor fontColor = canvas->Font.Color;
    const TPenMode mode = canvas->Pen.Mode;
    canvas->Pen.Mode = PenMode;
    canvas->Pen.Color = Color;
    const TCanvasFont saved = canvas->Font;
    canvas->Font.Log = Font;
    canvas->TextOut(TruncPixel(X1), TruncPixel(Y1), Text);
    canvas->Font = saved;
    canvas->Font.Color = fontColor;
    canvas->Pen.Mode = mode;
}
