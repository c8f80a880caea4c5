/*
 * Releases, moves and draws a panel's objects in one fixed order: title, axes, curve, then the
 * markers.
 */
#include "ParamCurve.h"

ParamCurve::~ParamCurve()
{
    Title.reset();
    XAxis.reset();
    YAxis.reset();
    Curve.reset();
    for (auto& cross : Crosses) cross.reset();
}

void ParamCurve::Move(int dx, int dy)
{
    if (Title) Title->MoveBy(dx, dy);
    if (XAxis) XAxis->MoveBy(dx, dy);
    if (YAxis) YAxis->MoveBy(dx, dy);
    if (Curve) Curve->MoveBy(dx, dy);
    // Markers, unlike the other members, are not tested for null, so every Crosses entry must hold
    // an object.
    for (auto& cross : Crosses) cross->MoveBy(dx, dy);
}

void ParamCurve::Draw(TCanvas* canvas)
{
    if (Title) Title->Draw(canvas);
    if (XAxis) XAxis->Draw(canvas);
    if (YAxis) YAxis->Draw(canvas);
    if (Curve) Curve->Draw(canvas);
    for (auto& cross : Crosses) cross->Draw(canvas);
}
