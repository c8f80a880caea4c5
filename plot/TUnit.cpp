/*
 * Base behaviour shared by plot objects: no-op editing, no hit, moving and placing points, and the
 * default text font.
 */
#include "TUnit.h"

void TUnit::Edit() {}

bool TUnit::HitTest(int, int) { return false; }

void TUnit::MoveBy(int dx, int dy)
{
    // Both points shift by the same amount, so a segment keeps its length and slope.
    X1 += dx;
    X2 += dx;
    Y1 += dy;
    Y2 += dy;
}

void TUnit::SetFirstPoint(int x, int y)
{
    X1 = x;
    Y1 = y;
}

void TUnit::SetSecondPoint(int x, int y)
{
    X2 = x;
    Y2 = y;
}

LOGFONTA TUnit::DefaultFont()
{
    LOGFONTA f;
    f.lfHeight = 18;
    f.lfWidth = 11;
    f.lfEscapement = 0;
    f.lfOrientation = 0;
    f.lfWeight = FW_THIN;
    f.lfCharSet = ANSI_CHARSET;
    f.lfOutPrecision = OUT_DEFAULT_PRECIS;
    f.lfClipPrecision = CLIP_LH_ANGLES;
    f.lfQuality = DRAFT_QUALITY;
    f.lfPitchAndFamily = 0;
    f.SetFaceName("Arial");
    return f;
}
