/*
 * Computes where a printed figure goes and how large, narrows that scale for a short page, and
 * measures the bitmap rows a copy takes. PageBoxFor feeds PrintMappingFor, whose result FitToPage
 * narrows after comparing its Scale with the page.
 */
#include "PageBox.h"

#include <algorithm>
#include <cmath>

TPageBox PageBoxFor(int pageWidth, int pageHeight)
{
    TPageBox box;
    box.L = pageWidth / 6;
    // A printable width of 4800 gives L = 800 and R = 3600.
    box.R = static_cast<int>(std::trunc(static_cast<long double>(pageWidth) * 3 * 0.25L));
    box.T = pageHeight / 12;
    box.B = static_cast<int>(std::trunc(static_cast<long double>(pageHeight) * 5 * (1.0L / 6.0L)));
    return box;
}

TPrintMapping PrintMappingFor(const TPageBox& box, float xAxisLength, float yAxisLength)
{
    const int a = static_cast<int>(std::trunc(xAxisLength));
    const int c = static_cast<int>(std::trunc(yAxisLength));
    TPrintMapping mapping;
    // -1.5 a is formed in long double and cut toward zero, so a = 301 gives -451.
    mapping.WindowExt = {static_cast<int>(std::trunc(-1.5L * a)), -2 * c};
    mapping.ViewportExt = {box.L - box.R, box.B - box.T};
    mapping.ViewportOrg = {box.L, box.T};
    return mapping;
}

long double TPrintMapping::Scale() const
{
    // A zero window extent gives scale 0 instead of a division by zero.
    if (WindowExt.x == 0 || WindowExt.y == 0) return 0;
    const long double sx = static_cast<long double>(ViewportExt.x) / WindowExt.x;
    const long double sy = static_cast<long double>(ViewportExt.y) / WindowExt.y;
    return std::min(std::fabs(sx), std::fabs(sy));
}

TPrintMapping FitToPage(TPrintMapping mapping, int pageHeight, int figureHeight)
{
    if (figureHeight <= 0 || mapping.WindowExt.x == 0) return mapping;
    // The device units per figure pixel that would end the figure exactly at the page foot,
    // counted from the box's top: page 7000, top 500 and figure 1300 give 5.
    const long double fit = static_cast<long double>(pageHeight - mapping.ViewportOrg.y) / figureHeight;
    if (mapping.Scale() <= fit) return mapping;
    // A zero extent would be ignored by the canvas: one device unit at least.
    const int width = std::max(1, static_cast<int>(std::trunc(fit * std::abs(mapping.WindowExt.x))));
    // Only the x extent shrinks, which makes it the smaller ratio and so sets the scale; window x
    // -450 with fit 5 gives 2250, signed like the old viewport x.
    mapping.ViewportExt.x = mapping.ViewportExt.x < 0 ? -width : width;
    return mapping;
}

int CopyBandHeight(int shownPanels, std::span<const TPoint> slotOrigins, int panelHeight)
{
    if (shownPanels <= 0 || slotOrigins.empty()) return 0;
    // The last shown slot, held to the list: 3 shown panels with 6 origins use origin 2.
    const size_t last = std::min(static_cast<size_t>(shownPanels), slotOrigins.size()) - 1;
    return static_cast<int>(std::trunc(slotOrigins[last].y + panelHeight * 0.5L));
}
