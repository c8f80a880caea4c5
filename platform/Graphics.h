#pragma once

// The drawing-state values of a canvas: colours, pen styles and modes, and
// the pen, brush and font a canvas holds. Numbering follows the platform the
// program was first written for, so stored values keep their meaning.

#include "LogFont.h"

#include <cstdint>

// A colour as 0x00BBGGRR: red in the low byte.
using TColor = int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clGray = 0x808080;
// The window background of the desktop theme the figure is drawn for.
inline constexpr TColor clWindow = clWhite;
inline constexpr TColor clWindowText = clBlack;

inline constexpr int GetRValue(TColor c) { return c & 0xFF; }
inline constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
inline constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }
inline constexpr TColor RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

enum TPenStyle : uint8_t {
    psSolid = 0,
    psDash = 1,
    psDot = 2,
    psDashDot = 3,
    psDashDotDot = 4,
    psClear = 5,
    psInsideFrame = 6,
};

// How the pen's colour combines with what is already on the canvas.
enum TPenMode : uint8_t {
    pmBlack = 0,
    pmWhite = 1,
    pmNop = 2,
    pmNot = 3,
    pmCopy = 4,
    pmNotCopy = 5,
    pmMergePenNot = 6,
    pmMaskPenNot = 7,
    pmMergeNotPen = 8,
    pmMaskNotPen = 9,
    pmMerge = 10,
    pmNotMerge = 11,
    pmMask = 12,
    pmNotMask = 13,
    pmXor = 14,
    pmNotXor = 15,
};

struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint&) const = default;
};

// Right and bottom are outside the rectangle.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;
};

// Width is in pixels of the canvas's logical coordinates: device pixels on
// the drawing bitmap, figure pixels scaled to the page when printing (see
// the mapping of TQtCanvas).
struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    int Width = 1;
    bool operator==(const TPen&) const = default;
};

struct TBrush {
    TColor Color = clWhite;
    bool operator==(const TBrush&) const = default;
};

// The canvas font: the logical font selected into the canvas and the text colour.
struct TCanvasFont {
    LOGFONTA Log = DefaultLog();
    TColor Color = clWindowText;
    bool operator==(const TCanvasFont&) const = default;

    static LOGFONTA DefaultLog()
    {
        LOGFONTA f;
        f.lfHeight = -11;  // 8 points at 96 dots per inch
        f.lfWeight = FW_NORMAL;
        f.lfCharSet = DEFAULT_CHARSET;
        f.SetFaceName("MS Sans Serif");
        return f;
    }
};
