/*
 * Holds copies of one series of x and y readings and maps them, with linear or decimal-logarithmic
 * scales, to float pixel offsets from the origin (X1, Y1). MapToScreen must run before Draw or
 * HitTest mean anything: it fills the offset lists and the Readings index that say which reading
 * each drawn point is. Draw adds the origin to each offset, so moving the curve only shifts X1 and
 * Y1. HitTest uses the first and last mapped points.
 */
#include "TCurve.h"

#include "Pixel.h"

#include "platform/Interaction.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <cmath>

TCurve::TCurve(LPoint origin, int n, const float* xs, const float* ys, float xMin, float xMax, float yMin,
               float yMax, float width, float height)
    : TUnit(3), Width(width), Height(height), XMin(xMin), XMax(xMax), YMin(yMin), YMax(yMax)
{
    X1 = origin.x;
    Y1 = origin.y;
    // X2, Y2 is the far corner of the plot box; with a negative height Y2 lies above the origin on
    // screen.
    X2 = origin.x + width;
    Y2 = origin.y + height;
    // With n of zero or less the pointers are never read and both data lists stay empty.
    if (n > 0) {
        XData.assign(xs, xs + n);
        YData.assign(ys, ys + n);
    }
}

void TCurve::MapToScreen(bool report)
{
    XPix.clear();
    YPix.clear();
    Readings.clear();
    Invalid = false;
    // An equal pair of bounds would make the scale below a division by zero.
    if (XMin == XMax || YMin == YMax) {
        Invalid = true;
        return;
    }
    if (XLog && (XMin <= 0 || XMax <= 0)) {
        Invalid = true;
        return;
    }

    // Scales are rounded to float; logarithms and products run in extended
    // precision and each offset is stored as a float. A reading keeps its
    // place only when both of its values map: pairing the two axes' lists by
    // position would put every later point at its neighbour's x.
    const size_t n = std::min(XData.size(), YData.size());
    // drawn[i] turns false when either axis rejects reading i; both loops write into it before the
    // lists are built.
    std::vector<float> xs(n);
    std::vector<bool> drawn(n, true);
    if (XLog) {
        const long double lo = std::log10(static_cast<long double>(XMin));
        // Pixels per decade. With XMin 1, XMax 100 and Width 300, lo is 0 and s is 150, so a
        // reading of 10 lands 150 pixels right of the origin.
        const float s = static_cast<float>(Width / (std::log10(static_cast<long double>(XMax)) - lo));
        for (size_t i = 0; i < n; ++i) {
            if (XData[i] > 0) {
                xs[i] = static_cast<float>((std::log10(static_cast<long double>(XData[i])) - lo) * s);
            } else {
                drawn[i] = false;
                if (report) ShowMessage("Value is not correct!");
            }
        }
    } else {
        // With XMin 0, XMax 10 and Width 300, s is 30 and a reading of 2.5 maps to 75.
        const float s = static_cast<float>(Width / (static_cast<long double>(XMax) - XMin));
        for (size_t i = 0; i < n; ++i) xs[i] = static_cast<float>((static_cast<long double>(XData[i]) - XMin) * s);
    }

    std::vector<float> ys(n);
    if (YLog) {
        const long double lo = std::log10(static_cast<long double>(YMin));
        const float s = static_cast<float>(Height / (std::log10(static_cast<long double>(YMax)) - lo));
        for (size_t i = 0; i < n; ++i) {
            if (YData[i] > 0) {
                ys[i] = static_cast<float>((std::log10(static_cast<long double>(YData[i])) - lo) * s);
            } else {
                drawn[i] = false;
                // The message carries the zero-based position i of the rejected reading.
                if (report) ShowMessage("y-轴的第" + IntToStr(static_cast<long long>(i)) + "个数据小于0");
            }
        }
    } else {
        // A negative Height gives a negative scale: YMin 0, YMax 10, Height -100 makes s -10, so a
        // value of 4 maps to -40, 40 pixels above the origin.
        const float s = static_cast<float>(Height / (static_cast<long double>(YMax) - YMin));
        for (size_t i = 0; i < n; ++i) ys[i] = static_cast<float>((static_cast<long double>(YData[i]) - YMin) * s);
    }

    // Only readings accepted on both axes are appended, keeping the two offset lists and Readings
    // the same length and in reading order.
    for (size_t i = 0; i < n; ++i) {
        if (!drawn[i]) continue;
        XPix.push_back(xs[i]);
        YPix.push_back(ys[i]);
        Readings.push_back(static_cast<int>(i));
    }
}

void TCurve::Edit() { ShowMessage("Function not implemeted in TLine"); }

bool TCurve::HitTest(int x, int y)
{
    // Before MapToScreen, or when nothing mapped, nothing is hit.
    if (XPix.empty() || YPix.empty()) return false;
    const float xa = X1 + XPix.front();
    const float xb = X1 + XPix.back();
    const float ya = Y1 + YPix.front();
    const float yb = Y1 + YPix.back();
    // Each product is negative only when the point lies strictly between the two ends, whichever
    // end is larger: with xa 10 and xb 50, x 30 gives 20 times -20.
    return (x - xa) * (x - xb) < 0 && (y - ya) * (y - yb) < 0;
}

void TCurve::Draw(TCanvas* canvas)
{
    if (Invalid) return;
    // The whole pen is copied, so style, width, colour and mode all return to what the caller had.
    const TPen saved = canvas->Pen;
    canvas->Pen.Style = PenStyle;
    canvas->Pen.Width = PenWidth;
    canvas->Pen.Color = Color;
    canvas->Pen.Mode = PenMode;
    const size_t m = std::min(XPix.size(), YPix.size());  // equal after MapToScreen
    if (m > 0) {
        canvas->MoveTo(TruncPixel(X1 + XPix[0]), TruncPixel(Y1 + YPix[0]));
        for (size_t k = 1; k < m; ++k) canvas->LineTo(TruncPixel(X1 + XPix[k]), TruncPixel(Y1 + YPix[k]));
    }
    canvas->Pen = saved;
}
