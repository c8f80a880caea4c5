#pragma once

// The terrain profile of the correction command and the slope breaks made
// from it, in the exact arithmetic the command has always used: products
// and quotients in extended precision, every stored value a 4-byte float.

#include <cstddef>
#include <optional>
#include <vector>

// One terrain point per table row: x = point number × PointSpacing and the
// elevation z, both in metres.
struct TTerrainProfile {
    std::vector<float> x;
    std::vector<float> z;
};

// One slope break per interior terrain point k + 1: its position X in metres
// and the slopes towards its left and right neighbours in degrees, positive
// where the ground rises away from the break (the libraries' TA1 and TA2).
struct TTerrainSlopes {
    std::vector<float> X;
    std::vector<float> left;
    std::vector<float> right;
    // The terrain point of each break, as its index in the profile, so that
    // a refusal can name the table row even after RealBreaks dropped some.
    std::vector<size_t> Point;
    int Count() const { return static_cast<int>(X.size()); }
};

// What ended a correction: an IEEE flag raised by the slope arithmetic or a
// library call, a factor that is not finite and positive, or the user.
enum class TFault { None, DivideByZero, Invalid, Overflow, BadFactor, Cancelled };

// The flag raised on this thread since the last clear, division by zero
// first, then invalid operation, then overflow (underflow and inexact
// results are normal in the series and ignored).
TFault RaisedFault();
void ClearFaults();

// A value as the 4-byte float it is stored in, or nothing when it does not
// fit there: a conversion that overflows is a refusal, never an infinity
// carried on into the arithmetic.
std::optional<float> StoredFloat(long double value);

// pointNumbers and elevations are the table's texts as converted numbers.
// A position or elevation too large for a float is stored as an infinity;
// FirstUnstoredPoint finds it before anything uses the profile.
TTerrainProfile TerrainProfile(const std::vector<long double>& pointNumbers,
                               const std::vector<long double>& elevations, float pointSpacing);

// The first terrain point whose position (point number × spacing) or
// elevation overflowed on the way into a float.
struct TUnstoredPoint {
    size_t Index = 0;
    bool Elevation = false;  // else the position
};
std::optional<TUnstoredPoint> FirstUnstoredPoint(const TTerrainProfile& profile);

// The first point k that stands at the same x as point k + 1: the slope
// between two neighbours at one place divides by zero. Points farther apart
// in the table may share a place, as the slopes never pair them.
std::optional<size_t> FirstCoincidingNeighbours(const TTerrainProfile& profile);

// n - 2 breaks for n terrain points (none for fewer than three). Two points
// at the same x divide by zero: the fault is returned and slopes is left
// unspecified.
TFault TerrainSlopes(const TTerrainProfile& profile, TTerrainSlopes& slopes);

// Only the points where the ground bends: a point whose two slopes are
// equal and opposite in float (level ground, or an incline that goes on
// straight) is no break. The libraries would give such a point the error of
// their series, up to 1 % a break, instead of a factor of 1.
TTerrainSlopes RealBreaks(const TTerrainSlopes& slopes);

// Whether the table bends nowhere and is not level: every point on one
// straight incline, whose slope RealBreaks alone would lose. Two neighbours'
// facing slopes come from the same pair of points, so a table without a bend
// carries the same left (and right) slope at every point, in float, and
// its first break describes the whole incline.
bool StraightIncline(const TTerrainSlopes& slopes);

// The breaks measured from the point of a reading, as VSTC takes them:
// X[k] - centre, where centre = the reading's point number × the terrain
// spacing, kept in extended precision.
std::vector<float> BreaksFromReading(const TTerrainSlopes& slopes, long double centre);

// Whether every break measured from centre fits a float. X - centre is
// monotonic in X, so the lowest and highest breaks decide.
bool BreaksFitFrom(const TTerrainSlopes& slopes, long double centre);

// The breaks in station point numbers, as GRTC takes them: GRTC multiplies
// every difference of positions by DX itself, so the metres of the terrain
// table are divided by DX. The same ground described with any terrain
// spacing then gives the same factors.
std::vector<float> BreaksInPointNumbers(const TTerrainSlopes& slopes, float DX);

// The first break whose position in station point numbers overflowed a
// float (a large position over a tiny DX).
std::optional<size_t> FirstUnstoredBreak(const std::vector<float>& pointNumbers);
