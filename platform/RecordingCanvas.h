#pragma once

// A canvas that draws nothing and logs every call with the pen and font in
// force, so tests can check geometry and the state the plot objects leave.

#include "Canvas.h"

#include <string>
#include <vector>

class TRecordingCanvas final : public TCanvas {
public:
    enum class TKind { MoveTo, LineTo, TextOut, FillRect };

    struct TCall {
        TKind Kind;
        int X = 0;
        int Y = 0;
        int X2 = 0;  // FillRect: right and bottom
        int Y2 = 0;
        std::string Text;
        TPen Pen;
        TCanvasFont Font;
        TColor BrushColor = clWhite;
    };

    // One drawn segment: a LineTo with the position it started from.
    struct TSegment {
        TPoint From;
        TPoint To;
        TPen Pen;
    };

    std::vector<TCall> Calls;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    void FillRect(const TRect& rect) override;
    // The layout rule of the figure: GBK bytes times the font's average width.
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

    std::vector<TSegment> Segments() const;
    std::vector<TCall> Texts() const;
    void Clear() { Calls.clear(); }
};
