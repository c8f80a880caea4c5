#pragma once

// The surface every plot object draws on. The pen, brush and font are plain
// state that a drawing call reads when it runs, as on the platform the
// figure code was written for; implementations draw on a Qt image or
// printer, or record the calls for tests. Coordinates are device pixels with
// y growing downward.

#include "Graphics.h"

#include <string>

class TCanvas {
public:
    TPen Pen;
    TBrush Brush;
    TCanvasFont Font;

    virtual ~TCanvas() = default;

    virtual void MoveTo(int x, int y) = 0;
    // A line from the pen position to (x, y), without the end pixel; the end
    // becomes the pen position. Consecutive calls with the same pen form one
    // polyline, so inverting pens toggle each pixel of the run once.
    virtual void LineTo(int x, int y) = 0;
    // (x, y) is the top-left corner of the text in its own direction; the
    // text takes the font colour and leaves the pen alone.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // Fills with the brush colour; the pen is not used.
    virtual void FillRect(const TRect& rect) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;
    // Completes pending drawing; call before the device is shown, copied or
    // read. Drawing may go on afterwards.
    virtual void Flush() {}

    TPoint PenPos() const { return penPos; }

protected:
    TPoint penPos;
};
