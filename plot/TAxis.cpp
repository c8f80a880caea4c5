/*
 * Draws an axis line with its ticks, labels and title on a linear or logarithmic scale, and picks
 * rounded tick steps. Both drawing paths set Horizontal from the slope, draw the line through
 * TLine, then ticks and labels in LabelFont, put the caller's font back and draw the title in
 * TitleFont. The log path sets lTickNum and sTickNum itself from the decades of Min..Max.
 */
#include "TAxis.h"

#include "AxisEditor.h"
#include "Pixel.h"

#include "platform/Gbk.h"
#include "platform/Interaction.h"
#include "platform/SysUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A runaway linear loop (a zero-length axis with a huge tick count) stops here.
constexpr int MaxLinearTicks = 100000;

// Formats one double into a 64-byte buffer; snprintf cuts longer text there rather than writing
// past it.
std::string Printf(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

// The range is divided by the smallest power 10^k at or above it (k 1 to 8, 9 beyond) into m, and
// the step is 0.05, 0.1, 0.2 or 0.25 times 10^k. Range 300 gives k 3, m 0.3, step 100; range 10
// gives m 1, step 2.5.
void NiceStep(float range, float& step)
{
    const float a = range;
    int k = 0;
    float m = a;
    // Ranges up to 1, zero and negative ones too, skip the scaling: the mantissa itself is the
    // step.
    if (a > 1) {
        k = 9;
        for (int i = 1; i <= 8; ++i) {
            if (a <= std::pow(10.0L, i)) {
                k = i;
                break;
            }
        }
        m = static_cast<float>(a * std::pow(10.0L, -k));
    }
    float mantissa;
    if (m <= 0.1)  // double limits against the float mantissa: 0.8f lies above 0.8
        mantissa = 0.05f;
    else if (m < 0.5f)
        mantissa = 0.1f;
    else if (m <= 0.8)
        mantissa = 0.2f;
    else
        mantissa = 0.25f;
    step = a > 1 ? static_cast<float>(mantissa * std::pow(10.0L, k)) : mantissa;
}

// The limits start equal to the range; DrawLinear maps values through Min and Max but starts ticks
// from LimitMin.
TAxis::TAxis(LPoint start, LPoint end, float min, float max)
    : TLine(start, end), Min(min), Max(max), LimitMin(min), LimitMax(max)
{
    Kind = 8;
    LabelToAxis = lTickLen;
}

LOGFONTA TAxis::DefaultTitleFont()
{
    LOGFONTA f = DefaultFont();
    f.lfHeight = 16;
    f.lfWidth = 11;
    return f;
}

LOGFONTA TAxis::DefaultLabelFont()
{
    LOGFONTA f = DefaultFont();
    f.lfHeight = 12;
    f.lfWidth = 7;
    return f;
}

void TAxis::Edit()
{
    // Copied, so an editor that installs another while it runs stays alive.
    const TAxisEditor editor = AxisEditor();
    if (editor) editor(*this);
}

bool TAxis::HitTest(int x, int y)
{
    // With X1 at most X2, the first product is at most 0 only for x from X1 - 5 to X2 + 5 (95 to
    // 205 for ends 100 and 200); the second tests y the same way.
    return (x - (X1 - 5)) * (x - (X2 + 5)) <= 0 && (y - (Y1 - 5)) * (y - (Y2 + 5)) <= 0;
}

// The squared y difference must stay below 5: ends 2 pixels apart count as horizontal, 2.5 apart
// do not.
bool TAxis::IsHorizontal() const { return (Y2 - Y1) * (Y2 - Y1) < 5; }

void TAxis::Draw(TCanvas* canvas)
{
    if (LogScale)
        DrawLog(canvas);
    else
        DrawLinear(canvas);
}

void TAxis::DrawLinear(TCanvas* canvas)
{
    Horizontal = IsHorizontal();
    const float start = Horizontal ? X1 : Y1;
    const float end = Horizontal ? X2 : Y2;
    // Pixels per unit of value, signed: a vertical axis drawn upward gets a negative scale.
    const float scale = (end - start) / (Max - Min);
    // Value spacing of the long ticks by the limits; used only to space minor ticks.
    const float q = (LimitMax - LimitMin) / static_cast<float>(lTickNum);

    TLine::Draw(canvas);

    // TickDir 1 and 2 point ticks the positive way (down, or right), any other value the negative
    // way.
    const int L = TickDir == 1 || TickDir == 2 ? lTickLen : -lTickLen;
    const int S = TickDir == 1 || TickDir == 2 ? sTickLen : -sTickLen;
    const int wL = LabelFont.lfWidth;
    const int hL = LabelFont.lfHeight;

    const TCanvasFont saved = canvas->Font;
    canvas->Font.Log = LabelFont;
    // An empty range has no scale: the line and the title only.
    if (ShowTick && std::isfinite(scale)) {
        float step;
        NiceStep(Max - Min, step);
        // Fewer than two steps in the range take a quarter step: range 0.08 gets 0.05, which fits
        // once, so 0.0125.
        if (std::trunc((Max - Min) / step) < 2) step = step * 0.25f;
        // The lowest step multiple at or above LimitMin: LimitMin 12, step 5 gives j 2, first 10,
        // raised to 15.
        const float j = std::trunc(LimitMin / step);
        float first = j * step;
        if (first < LimitMin) first = (j + 1) * step;
        const float endAt = start + (Max - Min) * scale;

        // Tick g is drawn before the stop tests, so one tick always shows; its minor ticks follow,
        // then the next position is tested.
        for (int g = 0;; ++g) {
            const float value = static_cast<float>(g) * step + first;
            const float pos = (value - Min) * scale + start;
            if (Horizontal) {
                canvas->MoveTo(TruncPixel(pos), TruncPixel(Y1));
                canvas->LineTo(TruncPixel(pos), TruncPixel(Y1 + L));
            } else {
                canvas->MoveTo(TruncPixel(X1), TruncPixel(pos));
                canvas->LineTo(TruncPixel(X1 + L), TruncPixel(pos));
            }
            if (ShowLabel) {
                const std::string text = FormatFloat(LabelFormat, value);
                const int n = GbkLength(text);
                if (Horizontal) {
                    // A horizontal axis labels its ticks only for TickDir 4 and 1; with 1 the
                    // label also clears its own height.
                    if (TickDir == 4)
                        canvas->TextOut(TruncPixel(pos - std::abs(wL) * n / 2),
                                        TruncPixel(Y1 + Sign(L) * LabelToAxis), text);
                    else if (TickDir == 1)
                        canvas->TextOut(TruncPixel(pos - std::abs(wL) * n / 2),
                                        TruncPixel(Y1 + Sign(L) * (1.2 * LabelToAxis + std::abs(hL))), text);
                } else if (TickDir == 3) {
                    canvas->TextOut(TruncPixel(X1 + L + Sign(S) * wL * (n + 0.5)), TruncPixel(pos - Sign(S) * hL / 2),
                                    text);
                } else {
                    canvas->TextOut(TruncPixel(X1 + Sign(S) * (LabelToAxis + 0.5 * wL)), TruncPixel(pos + hL / 2),
                                    text);
                }
            }
            // A count that never matches (zero or negative) ends at once.
            if (g >= lTickNum || g >= MaxLinearTicks) break;
            if (sTickNum > 0) {
                // The long-tick spacing q split into sTickNum + 1 parts, in pixels: q 20, sTickNum
                // 4, scale 2 give 8.
                const float spacing = q / static_cast<float>(sTickNum + 1) * scale;
                for (int i = 1; i <= sTickNum; ++i) {
                    const float p = pos + static_cast<float>(i) * spacing;
                    if (Horizontal) {
                        canvas->MoveTo(TruncPixel(p), TruncPixel(Y1));
                        canvas->LineTo(TruncPixel(p), TruncPixel(Y1 + S));
                    } else {
                        canvas->MoveTo(TruncPixel(X1), TruncPixel(p));
                        canvas->LineTo(TruncPixel(X1 + S), TruncPixel(p));
                    }
                }
            }
            const float next = (static_cast<float>(g + 1) * step + first - Min) * scale + start;
            // The product is at most 0 while the next tick lies between start and endAt; the
            // allowance of 1 lets one land a fraction of a pixel past an end.
            if (!((next - endAt) * (next - start) <= 1)) break;
        }
    }
    canvas->Font = saved;

    if (ShowTitle) {
        canvas->Font.Log = TitleFont;
        const int n = GbkLength(Title);
        const int wT = TitleFont.lfWidth;
        // Centred with integer halves: 8 characters of width 11 start 44 pixels before the middle.
        if (Horizontal)
            canvas->TextOut(TruncPixel((X1 + X2) / 2 - n * wT / 2), TruncPixel(Y1 + 2 * Sign(L) * TitleToAxis), Title);
        else
            canvas->TextOut(TruncPixel(X1 + Sign(L) * TitleToAxis),
                            TruncPixel((Y1 + Y2) / 2 + Sign(L) * n * std::abs(wT) / 2), Title);
        canvas->Font = saved;
    }
}

void TAxis::DrawLog(TCanvas* canvas)
{
    // Fractions of one decade's length at which the eight minor ticks sit.
    static const float minorTable[8] = {0.30103f, 0.47712f, 0.60206f, 0.69897f,
                                        0.77815f, 0.8451f,  0.90309f, 0.95424f};
    Horizontal = IsHorizontal();
    const float start = Horizontal ? X1 : Y1;
    const float end = Horizontal ? X2 : Y2;

    // An unshowable range is reported and replaced by 1 .. 100 for the next draw; nothing is drawn
    // this time, the line included.
    if (!(Min > 0) || !(Max > 0) || Min == Max || !std::isfinite(Min) || !std::isfinite(Max)) {
        MessageBoxA(TMsgOwner::None, "对数轴范围错误。\n将采用缺省值作为轴范围。", "错误", MB_ICONWARNING);
        Min = 1;
        Max = 100;
        return;
    }

    // The lowest decade, from thresholds just below each power of ten.
    const double min = Min;
    int e;
    // A minimum a shade under a power of ten joins that power's decade: Min 0.995 gives e 0 where
    // floor(log10) gives -1.
    if (min > 9.9)
        e = static_cast<int>(std::trunc(std::log10(static_cast<long double>(Min))));
    else if (min > 0.99)
        e = 0;
    else if (min > 0.099)
        e = -1;
    else if (min > 0.0099)
        e = -2;
    else if (min > 0.00099)
        e = -3;
    else if (min > 9.9e-5)
        e = -4;
    else if (min > 9.9e-6)
        e = -5;
    else if (min > 9.9e-7)
        e = -6;
    else if (min > 9.9e-8)
        e = -7;
    else if (min > 9.9e-9)
        e = -8;
    else if (min > 9.9e-10)
        e = -9;
    else
        e = static_cast<int>(std::floor(std::log10(static_cast<long double>(Min))));
    // Ceiling less 0.005, so a maximum just above a power of ten stays in its decade: Max 1000 and
    // 1010 both give t 3.
    const int t = static_cast<int>(std::ceil(std::log10(static_cast<long double>(Max)) - 0.005L));
    // One long tick per decade boundary: Min 1, Max 1000 give 4.
    lTickNum = t - e + 1;
    sTickNum = 8;
    // Pixels per decade: 4 ticks over an axis from 0 to 300 give 100.
    const float d = (end - start) / static_cast<float>(lTickNum - 1);

    // Unlike DrawLinear, TickDir 1 and 3 point ticks the negative way here, every other value the
    // positive way.
    const int L = TickDir == 1 || TickDir == 3 ? -lTickLen : lTickLen;
    const int S = TickDir == 1 || TickDir == 3 ? -sTickLen : sTickLen;
    const int wL = LabelFont.lfWidth;
    const int hL = LabelFont.lfHeight;

    TLine::Draw(canvas);
    const TCanvasFont saved = canvas->Font;
    canvas->Font.Log = LabelFont;

    for (int u = 0; u < lTickNum; ++u) {
        // A single decade has no length: its line stands at the start.
        const float v = u == 0 ? start : static_cast<float>(u) * d + start;
        if (ShowTick) {
            if (Horizontal) {
                canvas->MoveTo(TruncPixel(v), TruncPixel(Y1));
                canvas->LineTo(TruncPixel(v), TruncPixel(Y1 + L));
            } else {
                canvas->MoveTo(TruncPixel(X1), TruncPixel(v));
                canvas->LineTo(TruncPixel(X1 + L), TruncPixel(v));
            }
        }
        if (ShowLabel) {
            const int p = u + e;
            // From p = -3 down every label shows three decimals, padded to five places.
            const float value = static_cast<float>(std::pow(10.0L, p));
            std::string text;
            // "%.0f" of the truncated value reads as "%d" wherever an int
            // holds the decade, and keeps reading right beyond it.
            if (p >= 0)
                text = Printf("%.0f", std::trunc(static_cast<double>(value)));
            else if (p == -1)
                text = Printf("%5.1f", value);
            else if (p == -2)
                text = Printf("%5.2f", value);
            else
                text = Printf("%5.3f", value);
            const int n = GbkLength(text);
            if (Horizontal) {
                const float x = v - n * wL / 2;
                if (TickDir == 1)
                    canvas->TextOut(TruncPixel(x), TruncPixel(Y1 + 2 * L + Sign(L) * hL), text);
                else
                    canvas->TextOut(TruncPixel(x), TruncPixel(Y1 + 2 * L), text);
            } else if (TickDir == 3) {
                canvas->TextOut(TruncPixel(X1 + 1.5 * L + Sign(L) * (n + 0.5) * wL), TruncPixel(v + Sign(L) * hL / 2),
                                text);
            } else {
                canvas->TextOut(TruncPixel(X1 + 1.5 * L), TruncPixel(v - Sign(L) * hL / 2), text);
            }
        }
        // The last boundary ends the axis, so no minor ticks follow it.
        if (u == lTickNum - 1) break;
        if (ShowTick) {
            for (int k = 0; k < sTickNum && k < 8; ++k) {
                const float w = v + minorTable[k] * d;
                if (Horizontal) {
                    canvas->MoveTo(TruncPixel(w), TruncPixel(Y1));
                    canvas->LineTo(TruncPixel(w), TruncPixel(Y1 + S));
                } else {
                    canvas->MoveTo(TruncPixel(X1), TruncPixel(w));
                    canvas->LineTo(TruncPixel(X1 + S), TruncPixel(w));
                }
            }
        }
    }
    canvas->Font = saved;

    if (ShowTitle) {
        canvas->Font.Log = TitleFont;
        const int n = GbkLength(Title);
        const int wT = TitleFont.lfWidth;
        const int hT = TitleFont.lfHeight;
        if (Horizontal) {
            const float x = (X1 + X2) / 2 - n * wT / 2;
            if (TickDir == 1)
                canvas->TextOut(TruncPixel(x), TruncPixel(Y1 + 2 * L + Sign(L) * 2.2 * hT), Title);
            else
                canvas->TextOut(TruncPixel(x), TruncPixel(Y1 + 2 * L + Sign(L) * hT), Title);
        } else {
            const float y = (Y1 + Y2) / 2 - Sign(L) * n * wT / 2;
            if (TickDir == 3)
                canvas->TextOut(TruncPixel(X1 - TitleToAxis), TruncPixel(y), Title);
            else
                canvas->TextOut(TruncPixel(X1 + Sign(L) * hT + TitleToAxis), TruncPixel(y), Title);
        }
        canvas->Font = saved;
    }
}
