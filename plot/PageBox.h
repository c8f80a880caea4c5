#pragma once

// The arithmetic of printing and copying the figure: where the figure goes
// on a printed page and how large, and how much of the drawing bitmap a copy
// takes. Plain integers and floats, so the tests need no printer.

#include "platform/Graphics.h"

#include <span>

// The page box in device units of the printer: the figure's point (0, 0)
// lands on (L, T), and the box's width and height bound its scale.
struct TPageBox {
    int L = 0;
    int R = 0;
    int T = 0;
    int B = 0;
    bool operator==(const TPageBox&) const = default;
};

// From the printable size of the page that is printed: L = width / 6,
// R = trunc(width × 3 × 0.25), T = height / 12, B = trunc(height × 5 × 1/6),
// formed in extended precision.
TPageBox PageBoxFor(int pageWidth, int pageHeight);

// The isotropic mapping that puts the figure into the page box: a window
// of (trunc(−1.5 a), −2 c) figure pixels onto a viewport of (L − R, B − T)
// device units at (L, T), where a is the length of panel 0's horizontal axis
// and c the signed length of its value axis (300 and −100 for the standard
// panel, so the window is (−450, 200)).
struct TPrintMapping {
    TPoint WindowExt;
    TPoint ViewportExt;
    TPoint ViewportOrg;
    // Device units per figure pixel, the same on both axes: the smaller of
    // the two extents' ratios, as sizes. The standard window and viewport
    // agree in sign on each axis, so nothing is mirrored.
    long double Scale() const;
};

TPrintMapping PrintMappingFor(const TPageBox& box, float xAxisLength, float yAxisLength);

// The mapping with its scale narrowed, where the page needs it, so that the
// figure's figureHeight pixels below the box's top end above the foot of the
// printable page (pageHeight device units). The page box was proportioned
// for A4, where nothing changes; on a shorter page such as Letter the bottom
// panel's axis labels would otherwise reach into the margin. Only the
// viewport's x extent shrinks: the corner (L, T) stays.
TPrintMapping FitToPage(TPrintMapping mapping, int pageHeight, int figureHeight);

// The rows a copy of the figure takes: down to half a panel below the
// origin of the last shown slot, trunc(slotY + panelHeight × 0.5); 80 + 150 n
// with the standard geometry. With no panel shown nothing is copied and the
// answer is 0.
int CopyBandHeight(int shownPanels, std::span<const TPoint> slotOrigins, int panelHeight);
