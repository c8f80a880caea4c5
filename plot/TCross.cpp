/*
 * Draws a plus-shaped marker whose centre is (X1, Y1); the drawing pen's colour, width and mode
 * are switched to the marker's own for the two strokes and then restored.
 */
#include "TCross.h"

#include "Pixel.h"

#include "platform/Interaction.h"

TCross::TCross(LPoint centre, int height, int width) : TUnit(4), Width(width), Height(height)
{
    X1 = centre.x;
    Y1 = centre.y;
    // Integer halves, so an odd size loses a pixel: width 5 puts X2 at X1 + 2.
    X2 = X1 + width / 2;
    Y2 = Y1 + height / 2;
    PenWidth = 1;
    Color = clBlack;
}

void TCross::Edit() { ShowMessage("Not implemented in TCross!"); }

bool TCross::HitTest(int x, int y)
{
    const double dx = x - static_cast<double>(X1);
    const double dy = y - static_cast<double>(Y1);
    return dx * dx + dy * dy < 5;
}

void TCross::Draw(TCanvas* canvas)
{
    const TPenMode mode = canvas->Pen.Mode;
    const TColor color = canvas->Pen.Color;
    const int width = canvas->Pen.Width;
    canvas->Pen.Color = Color;
    canvas->Pen.Width = PenWidth;
    canvas->Pen.Mode = PenMode;
    // Integer halves again: with Width 5, halfW is 2 and the horizontal stroke runs from X1 - 2 to
    // X1 + 2.
    const int halfW = Width / 2;
    const int halfH = Height / 2;
    canvas->MoveTo(TruncPixel(X1 - halfW), TruncPixel(Y1));
    canvas->LineTo(TruncPixel(X1 + halfW), TruncPixel(Y1));
    canvas->MoveTo(TruncPixel(X1), TruncPixel(Y1 - halfH));
    canvas->LineTo(TruncPixel(X1), TruncPixel(Y1 + halfH));
    canvas->Pen.Color = color;
    canvas->Pen.Width = width;
    canvas->Pen.Mode = mode;
}
