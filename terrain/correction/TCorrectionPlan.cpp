#include "TCorrectionPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using ext = long double;

constexpr float Infinity = std::numeric_limits<float>::infinity();

// Every record of the plan, with room for the factors of all its readings.
void AddRecords(TCorrectionPlan& plan, const std::vector<TCorrectedRecord>& records)
{
    for (const TCorrectedRecord& record : records) {
        plan.AB2.push_back(record.AB2 ? *record.AB2 : std::vector<float>{});
        plan.MN2.push_back(record.MN2 ? *record.MN2 : std::vector<float>{});
        plan.Readings.push_back(record.Readings);
    }
}

// The smallest float not below v.
float RoundedUp(ext v)
{
    constexpr float highest = std::numeric_limits<float>::max();
    if (v > highest) return Infinity;
    if (v < -highest) return -highest;
    const float f = static_cast<float>(v);
    return f < v ? std::nextafter(f, Infinity) : f;
}

// The first float from estimate on that beyond accepts, or infinity where
// none fits a float. Far from zero the room added to the estimate can vanish
// in the sum; one float step is then far more than that room.
template <class Beyond>
float FarPosition(ext estimate, Beyond beyond)
{
    float position = RoundedUp(estimate);
    if (!beyond(position)) position = std::nextafter(position, Infinity);
    return beyond(position) ? position : Infinity;
}

// Where a VSTC job sees a break as far: more than 2 AO of its largest
// spacing from the centre (VSTC's test, strict, on the position as the float
// it passes), aimed at 3 AO + 1 m. In metres.
float FarFromArray(const TCorrectionPlan& plan, const TFactorJob& job)
{
    const std::vector<float>& ao = plan.AB2[job.Record];
    ext reach = 0;
    for (size_t i = job.First; i < job.First + job.Count && i < ao.size(); ++i)
        reach = std::max(reach, std::fabs(ext(ao[i])));
    return FarPosition(job.Centre + 3 * reach + 1, [&](float X) {
        const std::optional<float> tx = StoredFloat(X - job.Centre);
        return tx && *tx > 2 * reach;
    });
}

// Where GRTC sees a break as far for M at XM: |XM - TX| DX > |XB - XA| DX,
// strict. Twice that distance keeps it strict after GRTC rounds the two
// products to floats. In station point numbers, always above XM.
float FarFromM(ext XM, ext AB)
{
    return FarPosition(XM + 2 * AB + 1, [&](float TX) { return TX > XM && TX - XM >= 2 * AB; });
}

ext GradientSpan(const TGradientGeometry& g) { return std::fabs(ext(g.XB) - g.XA); }

float FarFromJob(const TCorrectionPlan& plan, const TFactorJob& job)
{
    if (job.Kind == TFactorKind::Gradient) return FarFromM(job.Centre, GradientSpan(plan.Gradient));
    return FarFromArray(plan, job);
}

// The incline's one break at X, with the slopes and the terrain point of
// its first interior point (all its points carry the same slopes).
TTerrainSlopes InclineBreak(const TTerrainSlopes& slopes, float X)
{
    TTerrainSlopes one;
    one.X = {X};
    one.left = {slopes.left.front()};
    one.right = {slopes.right.front()};
    one.Point = {slopes.Point.empty() ? size_t(1) : slopes.Point.front()};
    return one;
}

// The break of an incline for VSTC jobs, past the far end of every array.
void PlaceIncline(TCorrectionPlan& plan, const TTerrainSlopes& slopes)
{
    if (plan.Jobs.empty()) return;
    float X = -Infinity;
    for (const TFactorJob& job : plan.Jobs) X = std::max(X, FarFromArray(plan, job));
    plan.Slopes = InclineBreak(slopes, X);
    plan.Incline = true;
}

} // namespace

TCorrectionPlan SoundingPlan(const TTerrainSlopes& slopes, float pointSpacing,
                             const std::vector<TCorrectedRecord>& records,
                             const std::vector<long double>& stationPoints)
{
    TCorrectionPlan plan;
    plan.Slopes = RealBreaks(slopes);
    AddRecords(plan, records);
    if (plan.Slopes.X.empty() && !StraightIncline(slopes)) return plan;
    for (size_t r = 0; r < records.size(); ++r) {
        // A station is corrected for as many spacings as it has readings.
        const size_t count = std::min({plan.Readings[r], plan.AB2[r].size(), plan.MN2[r].size()});
        if (count == 0) continue;
        plan.Jobs.push_back({r, 0, count, stationPoints[r] * pointSpacing, TFactorKind::RAB});
    }
    if (plan.Slopes.X.empty()) PlaceIncline(plan, slopes);
    return plan;
}

TCorrectionPlan ProfilePlan(const TTerrainSlopes& slopes, float pointSpacing,
                            const std::vector<TCorrectedRecord>& records,
                            const std::vector<std::vector<long double>>& points,
                            const std::vector<TFactorKind>& kinds)
{
    TCorrectionPlan plan;
    plan.Slopes = RealBreaks(slopes);
    AddRecords(plan, records);
    if (plan.Slopes.X.empty() && !StraightIncline(slopes)) return plan;
    for (size_t r = 0; r < records.size(); ++r) {
        const size_t count = std::min({plan.Readings[r], plan.AB2[r].size(), plan.MN2[r].size(), points[r].size()});
        for (size_t i = 0; i < count; ++i)
            plan.Jobs.push_back({r, i, 1, points[r][i] * pointSpacing, kinds[r]});
    }
    if (plan.Slopes.X.empty()) PlaceIncline(plan, slopes);
    return plan;
}

TCorrectionPlan GradientPlan(const TTerrainSlopes& slopes, const TGradientGeometry& geometry,
                             size_t readings, const std::vector<float>& stationPoints)
{
    TCorrectionPlan plan;
    plan.Slopes = RealBreaks(slopes);
    plan.Gradient = geometry;
    plan.GradientTX = BreaksInPointNumbers(plan.Slopes, geometry.DX);
    plan.AB2.emplace_back();
    plan.MN2.emplace_back();
    plan.Readings.push_back(readings);
    if (plan.Slopes.X.empty() && !StraightIncline(slopes)) return plan;
    const size_t count = std::min(readings, stationPoints.size());
    for (size_t i = 0; i < count; ++i) plan.Jobs.push_back({0, i, 1, stationPoints[i], TFactorKind::Gradient});
    if (plan.Slopes.X.empty() && !plan.Jobs.empty()) {
        // Beyond B (or A) as well: GRTC divides by the break's distance
        // from each current electrode.
        const ext span = GradientSpan(geometry);
        float TX = FarFromM(std::max(geometry.XA, geometry.XB), span);
        for (const TFactorJob& job : plan.Jobs) TX = std::max(TX, FarFromM(job.Centre, span));
        const std::optional<float> metres = std::isfinite(TX) ? StoredFloat(ext(TX) * geometry.DX) : std::nullopt;
        plan.Slopes = InclineBreak(slopes, metres.value_or(Infinity));
        plan.GradientTX = {TX};
        plan.Incline = true;
    }
    return plan;
}

std::optional<size_t> FirstUnplacedJob(const TCorrectionPlan& plan)
{
    // An array that reaches beyond the floats is the cause, before any
    // other reading that only misses the break it pushed out of range.
    if (plan.Incline)
        for (size_t j = 0; j < plan.Jobs.size(); ++j)
            if (!std::isfinite(FarFromJob(plan, plan.Jobs[j]))) return j;
    for (size_t j = 0; j < plan.Jobs.size(); ++j) {
        const TFactorJob& job = plan.Jobs[j];
        if (job.Kind != TFactorKind::Gradient && !BreaksFitFrom(plan.Slopes, job.Centre)) return j;
    }
    return std::nullopt;
}

std::optional<TPlanReading> FirstSpacingWithoutRoom(const TCorrectionPlan& plan)
{
    for (const TFactorJob& job : plan.Jobs) {
        if (job.Kind == TFactorKind::Gradient) continue;
        const std::vector<float>& ao = plan.AB2[job.Record];
        const std::vector<float>& mo = plan.MN2[job.Record];
        for (size_t i = job.First; i < job.First + job.Count && i < ao.size() && i < mo.size(); ++i)
            if (!(std::fabs(mo[i]) < ao[i])) return TPlanReading{job.Record, i};
    }
    return std::nullopt;
}

bool ApplyFactors(std::vector<float>& values, const std::vector<float>& factors)
{
    bool changed = false;
    const size_t count = std::min(values.size(), factors.size());
    for (size_t j = 0; j < count; ++j) {
        const float corrected = static_cast<float>(static_cast<long double>(values[j]) / factors[j]);
        changed = changed || corrected != values[j];
        values[j] = corrected;
    }
    return changed;
}

std::optional<size_t> FirstOverflowingQuotient(const std::vector<float>& values, const std::vector<float>& factors)
{
    const size_t count = std::min(values.size(), factors.size());
    for (size_t j = 0; j < count; ++j)
        if (std::isfinite(values[j]) && !StoredFloat(static_cast<long double>(values[j]) / factors[j])) return j;
    return std::nullopt;
}
