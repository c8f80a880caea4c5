#pragma once

// The base of every plot object: its position in canvas pixels, the font a
// text draws with and the pen it draws with, and six virtual operations in a
// fixed slot order. There is deliberately no virtual destructor: owners hold
// and delete plot objects through their concrete types (a panel holds
// TText*, TAxis*, TCurve* and TCross*, never TUnit*), which the protected
// destructor enforces.

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/LogFont.h"

#include <cstdint>

class TUnit {
public:
    int32_t Kind;  // 1 text, 2 line, 3 curve, 4 marker, 8 axis
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    LOGFONTA Font = DefaultFont();
    TPenStyle PenStyle = psSolid;
    TPenMode PenMode = pmCopy;
    int32_t PenWidth = 1;
    TColor Color = clBlack;

    // Slot 0: opens the object's settings; the base does nothing.
    virtual void Edit();
    // Slot 1: whether the canvas pixel (x, y) grabs the object.
    virtual bool HitTest(int x, int y);
    // Slot 2: draws on the canvas and restores the canvas state it changed.
    virtual void Draw(TCanvas* canvas) = 0;
    // Slot 3: shifts both points.
    virtual void MoveBy(int dx, int dy);
    // Slots 4 and 5: place one point.
    virtual void SetFirstPoint(int x, int y);
    virtual void SetSecondPoint(int x, int y);

    // Height 18, width 11, thin "Arial", draft quality, clipping that keeps
    // turned text turning the same way in every mapping.
    static LOGFONTA DefaultFont();

protected:
    explicit TUnit(int32_t kind) : Kind(kind) {}
    TUnit(const TUnit&) = default;
    TUnit& operator=(const TUnit&) = default;
    ~TUnit() = default;
};
