#include "TCorrectionPlan.h"

#include <algorithm>
#include <cmath>

namespace {

// Every record of the plan, with room for the factors of all its readings.
void AddRecords(TCorrectionPlan& plan, const std::vector<TCorrectedRecord>& records)
{
    for (const TCorrectedRecord& record : records) {
        plan.AB2.push_back(record.AB2 ? *record.AB2 : std::vector<float>{});
        plan.MN2.push_back(record.MN2 ? *record.MN2 : std::vector<float>{});
        plan.Readings.push_back(record.Readings);
    }
}

} // namespace

TCorrectionPlan SoundingPlan(const TTerrainSlopes& slopes, float pointSpacing,
                             const std::vector<TCorrectedRecord>& records,
                             const std::vector<long double>& stationPoints)
{
    TCorrectionPlan plan;
    plan.Slopes = RealBreaks(slopes);
    AddRecords(plan, records);
    if (plan.Slopes.X.empty()) return plan;
    for (size_t r = 0; r < records.size(); ++r) {
        // A station is corrected for as many spacings as it has readings.
        const size_t count = std::min({plan.Readings[r], plan.AB2[r].size(), plan.MN2[r].size()});
        if (count == 0) continue;
        plan.Jobs.push_back({r, 0, count, stationPoints[r] * pointSpacing, TFactorKind::RAB});
    }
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
    if (plan.Slopes.X.empty()) return plan;
    for (size_t r = 0; r < records.size(); ++r) {
        const size_t count = std::min({plan.Readings[r], plan.AB2[r].size(), plan.MN2[r].size(), points[r].size()});
        for (size_t i = 0; i < count; ++i)
            plan.Jobs.push_back({r, i, 1, points[r][i] * pointSpacing, kinds[r]});
    }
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
    if (plan.Slopes.X.empty()) return plan;
    const size_t count = std::min(readings, stationPoints.size());
    for (size_t i = 0; i < count; ++i) plan.Jobs.push_back({0, i, 1, stationPoints[i], TFactorKind::Gradient});
    return plan;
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
