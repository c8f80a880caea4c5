#pragma once

// The drawing bitmap of the main window as the figure sees it: the canvas
// to clear, its size in pixels, and the scroll box around it.

#include "platform/Canvas.h"

class TDrawingArea {
public:
    virtual ~TDrawingArea() = default;

    virtual TCanvas* Canvas() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Brings the top of the bitmap back into view (the image's Top back to 0).
    virtual void ScrollToTop() = 0;
};
