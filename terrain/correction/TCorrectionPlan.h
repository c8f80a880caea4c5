#pragma once

// The library calls of one terrain correction, decided before any of them
// runs: every factor is computed first and the values are divided only when
// all of them are good, so a failure or a cancel leaves the data as they were.

#include "TerrainSlopes.h"

#include <cstddef>
#include <optional>
#include <vector>

// Which output of a library call divides the reading: VSTC's RA (curve A of
// combined profiling), RB (curve B) or RAB (soundings, symmetric profiling),
// or GRTC's RAB (gradient array).
enum class TFactorKind { RA, RB, RAB, Gradient };

// One library call: the readings First .. First + Count - 1 of one record.
// VSTC centres the array on Centre metres (the point of the reading); GRTC
// puts M at Centre, a station point number.
struct TFactorJob {
    size_t Record = 0;
    size_t First = 0;
    size_t Count = 0;
    long double Centre = 0;
    TFactorKind Kind = TFactorKind::RAB;
};

// The gradient-array geometry as GRTC takes it (point numbers along the
// lines, metres across them).
struct TGradientGeometry {
    float XA = 0, XB = 0, MN = 0, YA = 0, YB = 0, YP = 0, DX = 0;
};

struct TCorrectionPlan {
    TTerrainSlopes Slopes;          // the breaks passed to the libraries, X in metres
    std::vector<float> GradientTX;  // the breaks in station point numbers (gradient jobs)
    TGradientGeometry Gradient;
    // Per record: its spacings (AB/2 and MN/2, VSTC jobs) and its number of readings.
    std::vector<std::vector<float>> AB2, MN2;
    std::vector<size_t> Readings;
    std::vector<TFactorJob> Jobs;
    // The ground rises or falls evenly without a bend: Slopes (and
    // GradientTX) hold one break with the incline's slopes, placed beyond
    // every array of the plan.
    bool Incline = false;

    size_t RecordCount() const { return Readings.size(); }
};

// The plan builders pass the libraries only the real breaks of the slopes
// (RealBreaks). Level ground makes no job at all: every factor is exactly 1
// and no geometry is put to the libraries. An even incline without a bend
// (StraightIncline) still tilts every array on it: the plan passes one break
// with its slopes, beyond every array, so each library takes its far branch
// and gives the cosine of the slope, as it does for any bend that far away.
// The far branch gives the same factor on either side of the array, as the
// incline's two slopes are equal and opposite and the cosine is even.

// A record as the plan builders see it: its spacings and its readings' count.
struct TCorrectedRecord {
    const std::vector<float>* AB2 = nullptr;
    const std::vector<float>* MN2 = nullptr;
    size_t Readings = 0;
};

// Sounding (array code 1): every station in one call with all its spacings,
// centred on the station's point (its first label × the terrain spacing).
TCorrectionPlan SoundingPlan(const TTerrainSlopes& slopes, float pointSpacing,
                             const std::vector<TCorrectedRecord>& records,
                             const std::vector<long double>& stationPoints);

// Profiles (codes 3 and 4): one call per reading of each listed record,
// centred on the reading's own point; kinds[r] says which factor divides
// record r. points[r][i] is the point number of reading i of record r.
TCorrectionPlan ProfilePlan(const TTerrainSlopes& slopes, float pointSpacing,
                            const std::vector<TCorrectedRecord>& records,
                            const std::vector<std::vector<long double>>& points,
                            const std::vector<TFactorKind>& kinds);

// Gradient array (code 5): one call per reading of record 0, M at the
// reading's point number.
TCorrectionPlan GradientPlan(const TTerrainSlopes& slopes, const TGradientGeometry& geometry,
                             size_t readings, const std::vector<float>& stationPoints);

// The first job the command must refuse before any library call: a VSTC job
// whose breaks, measured from its centre, do not fit a float, or, on an
// incline, a job whose array reaches so far that no float position lies
// beyond it. Gradient jobs with real breaks are never named here: their
// positions are checked as the table's (FirstUnstoredBreak).
std::optional<size_t> FirstUnplacedJob(const TCorrectionPlan& plan);

// A reading of a record of the plan.
struct TPlanReading {
    size_t Record = 0;
    size_t Reading = 0;
};

// The first reading of a VSTC job whose MN/2 is not below its AB/2. VSTC's
// factors are made for M and N between A and B; beyond, a break near the
// array gives a factor of no meaning, at times a positive one that would
// divide the reading unremarked. MN/2 of 0 is left to the library, whose
// division by zero names the reading.
std::optional<TPlanReading> FirstSpacingWithoutRoom(const TCorrectionPlan& plan);

// Divides each value by its factor in extended precision and stores it back
// as a float. True when any value changed.
bool ApplyFactors(std::vector<float>& values, const std::vector<float>& factors);

// The first value whose quotient would overflow a float (a tiny factor):
// checked for every record before ApplyFactors changes any.
std::optional<size_t> FirstOverflowingQuotient(const std::vector<float>& values, const std::vector<float>& factors);
