#pragma once

// One axis of a panel: line, major and minor ticks, tick labels and title,
// on a linear scale with rounded steps (DrawLinear) or a logarithmic scale
// with one major tick per decade (DrawLog). The figure code adjusts the
// settings after construction; Min and Max are the value range mapped onto
// the length of the axis.

#include "LPoint.h"
#include "TLine.h"

#include "platform/LogFont.h"

#include <cstdint>
#include <string>

class TAxis final : public TLine {
public:
    bool Horizontal = true;  // rewritten by every draw from the two ends
    bool LogScale = false;
    bool ShowLabel = true;
    bool ShowTick = true;  // on a linear axis it also gates the labels
    bool ShowTitle = true;
    int32_t TickDir = 4;   // 1 up, 2 right, 3 left, 4 down
    int32_t sTickLen = 2;
    int32_t sTickNum = 0;  // minor ticks between two major ones; DrawLog sets 8
    int32_t lTickLen = 5;
    int32_t lTickNum = 2;  // linear: last major tick index; DrawLog: decade lines
    int32_t AxisWidth = 1;  // edited in the settings, not used in drawing
    std::string Title = "Axis";
    int32_t TitleToAxis = 30;
    LOGFONTA TitleFont = DefaultTitleFont();
    std::string LabelFormat = "0.0";  // FormatFloat picture of linear labels
    int32_t LabelToAxis = 5;
    LOGFONTA LabelFont = DefaultLabelFont();
    float Min;
    float Max;
    float LimitMin;  // linear: first tick at the first step multiple from here
    float LimitMax;

    TAxis(LPoint start, LPoint end, float min, float max);

    // The axis-settings dialog, through the editor the window installed
    // (AxisEditor.h); nothing without one.
    void Edit() override;
    // Inside the box of the two ends grown by 5 pixels.
    bool HitTest(int x, int y) override;
    void Draw(TCanvas* canvas) override;

    void DrawLinear(TCanvas* canvas);
    // An invalid range (non-positive, empty or not finite) is reported, replaced
    // by 1 .. 100 and nothing is drawn this time.
    void DrawLog(TCanvas* canvas);
    bool IsHorizontal() const;
    static int Sign(int v) { return v < 0 ? -1 : 1; }

    static LOGFONTA DefaultTitleFont();  // 16 high, 11 wide
    static LOGFONTA DefaultLabelFont();  // 12 high, 7 wide
};

// The linear tick step for a value range: a mantissa step of 0.05, 0.1, 0.2
// or 0.25 scaled by the range's power of ten.
void NiceStep(float range, float& step);
