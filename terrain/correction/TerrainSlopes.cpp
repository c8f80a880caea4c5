/*
 * Builds the terrain profile from converted table numbers and derives its slope breaks, forming
 * products and quotients in long double and rounding each stored result once to a float.
 * TerrainSlopes clears this thread's IEEE flags, slopes every interior point and reports a raised
 * flag. RealBreaks and StraightIncline filter or classify the breaks, and the remaining functions
 * restate break positions for the two libraries or check that those positions fit a float.
 */
#include "TerrainSlopes.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace {

using ext = long double;

// The degree conversion of the command: 1/3.1415926 held in extended
// precision, then × 180.
constexpr ext InversePi = 1.0L / 3.1415926L;

// arctan of |dz/dx| in double, stored as a float, turned into degrees and
// stored again.
float SlopeDegrees(float zNear, float zFar, float xNear, float xFar)
{
    // Equal x values make this a division by zero: a nonzero rise gives an infinity (atan then
    // yields pi/2) and a zero rise gives a NaN, both leaving a flag for RaisedFault. Example: z 10
    // and 7 at x 5 and 1 give 3/4, atan 0.6435 rad, about 36.87 degrees.
    const ext quotient = std::fabs((ext(zNear) - zFar) / (ext(xNear) - xFar));
    const float radians = static_cast<float>(std::atan(static_cast<double>(quotient)));
    return static_cast<float>(radians * InversePi * 180);
}

} // namespace

TFault RaisedFault()
{
    // Fixed priority: a loop that raised both division by zero and invalid operation reports
    // DivideByZero.
    if (std::fetestexcept(FE_DIVBYZERO)) return TFault::DivideByZero;
    if (std::fetestexcept(FE_INVALID)) return TFault::Invalid;
    if (std::fetestexcept(FE_OVERFLOW)) return TFault::Overflow;
    return TFault::None;
}

void ClearFaults() { std::feclearexcept(FE_ALL_EXCEPT); }

std::optional<float> StoredFloat(long double value)
{
    // The second test catches a finite long double too large for a float, such as 1e39, which the
    // cast leaves infinite.
    if (!std::isfinite(value)) return std::nullopt;
    const float stored = static_cast<float>(value);
    if (!std::isfinite(stored)) return std::nullopt;
    return stored;
}

TTerrainProfile TerrainProfile(const std::vector<long double>& pointNumbers,
                               const std::vector<long double>& elevations, float pointSpacing)
{
    TTerrainProfile profile;
    const size_t n = std::min(pointNumbers.size(), elevations.size());
    profile.x.reserve(n);
    profile.z.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // Example: point number 12 × spacing 2.5 gives x = 30 m; a product beyond float range is
        // stored as an infinity.
        profile.x.push_back(static_cast<float>(pointNumbers[i] * pointSpacing));
        profile.z.push_back(static_cast<float>(elevations[i]));
    }
    return profile;
}

std::optional<TUnstoredPoint> FirstUnstoredPoint(const TTerrainProfile& profile)
{
    const size_t n = std::min(profile.x.size(), profile.z.size());
    for (size_t i = 0; i < n; ++i) {
        // Position is tested before elevation, so a point where both overflowed is reported as its
        // position.
        if (!std::isfinite(profile.x[i])) return TUnstoredPoint{i, false};
        if (!std::isfinite(profile.z[i])) return TUnstoredPoint{i, true};
    }
    return std::nullopt;
}

std::optional<size_t> FirstCoincidingNeighbours(const TTerrainProfile& profile)
{
    for (size_t k = 0; k + 1 < profile.x.size(); ++k)
        if (profile.x[k] == profile.x[k + 1]) return k;
    return std::nullopt;
}

TFault TerrainSlopes(const TTerrainProfile& profile, TTerrainSlopes& slopes)
{
    slopes = {};
    const auto& x = profile.x;
    const auto& z = profile.z;
    if (x.size() < 3) return TFault::None;
    const size_t m = x.size() - 2;
    slopes.X.reserve(m);
    slopes.left.reserve(m);
    slopes.right.reserve(m);
    slopes.Point.reserve(m);
    // The flags accumulate over every slope below and are read once at the end.
    ClearFaults();
    for (size_t k = 0; k < m; ++k) {
        slopes.X.push_back(x[k + 1]);
        slopes.Point.push_back(k + 1);
        float left = SlopeDegrees(z[k + 1], z[k], x[k + 1], x[k]);
        // Positive means the ground rises away from the break: z 10, 7, 9 at x 0, 4, 8 give left
        // +36.87 and right +26.57 at point 1, a valley.
        if (z[k] < z[k + 1]) left = -left;
        float right = SlopeDegrees(z[k + 1], z[k + 2], x[k + 1], x[k + 2]);
        if (z[k + 2] < z[k + 1]) right = -right;
        slopes.left.push_back(left);
        slopes.right.push_back(right);
    }
    return RaisedFault();
}

TTerrainSlopes RealBreaks(const TTerrainSlopes& slopes)
{
    TTerrainSlopes real;
    const size_t m = std::min({slopes.X.size(), slopes.left.size(), slopes.right.size()});
    for (size_t k = 0; k < m; ++k) {
        // Equal and opposite slopes, such as left 20 and right -20 where the ground keeps falling
        // through the point, mark no bend.
        if (slopes.left[k] == -slopes.right[k]) continue;
        real.X.push_back(slopes.X[k]);
        real.left.push_back(slopes.left[k]);
        real.right.push_back(slopes.right[k]);
        real.Point.push_back(k < slopes.Point.size() ? slopes.Point[k] : k + 1);
    }
    return real;
}

bool StraightIncline(const TTerrainSlopes& slopes)
{
    if (slopes.left.empty() || slopes.right.empty()) return false;
    // Level ground has left[0] = 0 and so counts as no incline.
    return RealBreaks(slopes).X.empty() && slopes.left[0] != 0;
}

std::vector<float> BreaksFromReading(const TTerrainSlopes& slopes, long double centre)
{
    std::vector<float> tx;
    tx.reserve(slopes.X.size());
    for (const float X : slopes.X) tx.push_back(static_cast<float>(X - centre));
    return tx;
}

bool BreaksFitFrom(const TTerrainSlopes& slopes, long double centre)
{
    if (slopes.X.empty()) return true;
    const auto [lowest, highest] = std::minmax_element(slopes.X.begin(), slopes.X.end());
    // Both ends go through StoredFloat, whose empty result converts to false.
    return StoredFloat(*lowest - centre) && StoredFloat(*highest - centre);
}

std::vector<float> BreaksInPointNumbers(const TTerrainSlopes& slopes, float DX)
{
    std::vector<float> tx;
    tx.reserve(slopes.X.size());
    // Example: X = 30 m over DX = 2.5 gives point number 12.
    for (const float X : slopes.X) tx.push_back(static_cast<float>(ext(X) / DX));
    return tx;
}

std::optional<size_t> FirstUnstoredBreak(const std::vector<float>& pointNumbers)
{
    for (size_t k = 0; k < pointNumbers.size(); ++k)
        if (!std::isfinite(pointNumbers[k])) return k;
    return std::nullopt;
}
