/*
 * A segment plot object: HitTest measures a pixel's distance from it, and Draw strokes it with its
 * own pen, then restores the canvas pen.
 */
#include "TLine.h"

#include "Pixel.h"

#include "platform/Interaction.h"

#include <cmath>

TLine::TLine(LPoint start, LPoint end) : TUnit(2)
{
    X1 = start.x;
    Y1 = start.y;
    X2 = end.x;
    Y2 = end.y;
    Color = 0x0A0A0A;
    PenWidth = 1;
    PenStyle = psSolid;
}

void TLine::Edit() { ShowMessage("Function not implemeted in TLine"); }

bool TLine::HitTest(int x, int y)
{
    // A product of at most zero puts y between the ends, inclusive: with Y1 0 and Y2 10, y 12
    // gives 24 and misses.
    if (X1 == X2) return std::fabs(x - X1) < 5 && (y - Y1) * (y - Y2) <= 0;
    if (Y1 == Y2) return std::fabs(y - Y1) < 5 && (x - X1) * (x - X2) <= 0;
    const float k = (Y2 - Y1) / (X2 - X1);
    const long double kk = k;
    // Point-to-line distance with intercept Y1 - k·X1: for (0,0)-(10,10), k is 1 and (3,0) lies
    // 3/√2 ≈ 2.1 away, a hit.
    const long double distance = std::fabs(kk * x - y + (Y1 - kk * X1)) / std::sqrt(kk * kk + 1);
    return distance < 5;
}

void TLine::Draw(TCanvas* canvas)
{
    const TColor color = canvas->Pen.Color;
    const TPenStyle style = canvas->Pen.Style;
    const TPenMode mode = canvas->Pen.Mode;
    canvas->Pen.Color = Color;
    canvas->Pen.Style = PenStyle;
    canvas->Pen.Mode = PenMode;
    canvas->MoveTo(TruncPixel(X1), TruncPixel(Y1));
    canvas->LineTo(TruncPixel(X2), TruncPixel(Y2));
    canvas->Pen.Color = color;
    canvas->Pen.Style = style;
    canvas->Pen.Mode = mode;
}
