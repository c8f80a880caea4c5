// The arithmetic of the terrain-correction command: slopes from a terrain
// table, the library calls a plan makes, the checks on their results, and
// the parallel run.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

#include "terrain/correction/TCorrectionPlan.h"
#include "terrain/correction/TFactorRun.h"
#include "terrain/correction/TerrainSlopes.h"
#include "terrain/terrain.h"

namespace {

TTerrainSlopes Slopes(const std::vector<long double>& points, const std::vector<long double>& heights,
                      float spacing)
{
    TTerrainSlopes slopes;
    EXPECT_EQ(TerrainSlopes(TerrainProfile(points, heights, spacing), slopes), TFault::None);
    return slopes;
}

// A hilly table of 12 points, 10 m apart.
TTerrainSlopes Hills(float spacing = 10, long double scale = 1)
{
    std::vector<long double> points, heights;
    const long double z[] = {100, 104, 111, 115, 112, 106, 101, 99, 103, 110, 112, 108};
    for (int i = 0; i < 12; ++i) {
        points.push_back(i * scale);
        heights.push_back(z[i]);
    }
    return Slopes(points, heights, spacing);
}

TEST(TerrainSlopes, RidgeValleyAndLevel)
{
    struct Case { long double middle; float slope; };
    for (const Case c : {Case{110, -45}, Case{90, 45}, Case{100, 0}}) {
        SCOPED_TRACE(static_cast<double>(c.middle));
        const TTerrainSlopes s = Slopes({0, 1, 2}, {100, c.middle, 100}, 10);
        ASSERT_EQ(s.Count(), 1);
        EXPECT_EQ(s.X[0], 10.0f);
        EXPECT_NEAR(s.left[0], c.slope, 1e-5);
        EXPECT_NEAR(s.right[0], c.slope, 1e-5);
        // Ridge and valley are symmetric, bit for bit.
        EXPECT_EQ(s.left[0], s.right[0]);
    }
}

TEST(TerrainSlopes, FewerThanThreePointsGiveNoBreak)
{
    for (size_t n = 0; n < 3; ++n) {
        std::vector<long double> p(n, 1), z(n, 100);
        for (size_t i = 0; i < n; ++i) p[i] = static_cast<long double>(i);
        EXPECT_EQ(Slopes(p, z, 10).Count(), 0);
    }
}

TEST(TerrainSlopes, TwoPointsAtOneXAreAFault)
{
    TTerrainSlopes s;
    EXPECT_EQ(TerrainSlopes(TerrainProfile({0, 1, 1, 2}, {100, 105, 106, 100}, 10), s), TFault::DivideByZero);
    EXPECT_EQ(TerrainSlopes(TerrainProfile({0, 1, 1, 2}, {100, 105, 105, 100}, 10), s), TFault::Invalid);
}

TEST(TerrainSlopes, BreaksInPointNumbersDoNotDependOnTheTerrainSpacing)
{
    // The same ground: points every 10 m numbered 0, 1, 2 ... or numbered
    // 0, 2, 4 ... at 5 m per number.
    const std::vector<float> a = BreaksInPointNumbers(Hills(10, 1), 20);
    const std::vector<float> b = BreaksInPointNumbers(Hills(5, 2), 20);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a[0], 0.5f);  // 10 m at 20 m per station point number
}

// Plain VSTC with hand-made arguments, as the check of what the plan passes.
std::vector<float> DirectVSTC(const std::vector<float>& ao, const std::vector<float>& mo, float centre,
                              const TTerrainSlopes& s, int which)
{
    std::vector<float> tx;
    for (float X : s.X) tx.push_back(X - centre);
    const int ns = static_cast<int>(ao.size()), nt = s.Count();
    std::vector<float> out[3] = {std::vector<float>(ao.size()), std::vector<float>(ao.size()),
                                 std::vector<float>(ao.size())};
    VSTC(ao.data(), mo.data(), &ns, tx.data(), s.left.data(), s.right.data(), &nt, out[0].data(), out[1].data(),
         out[2].data());
    return out[which];
}

const std::vector<float> AO = {1.5f, 3, 6, 12, 25, 50, 100};
const std::vector<float> MO = {0.5f, 0.5f, 2.5f, 2.5f, 5, 10, 10};

TEST(CorrectionPlan, SoundingFactorsAreThoseOfADirectCall)
{
    const TTerrainSlopes s = Hills();
    const std::vector<TCorrectedRecord> records = {{&AO, &MO, AO.size()}, {&AO, &MO, AO.size()}};
    // Stations at points 4 and 7, 10 m per point.
    const TCorrectionPlan plan = SoundingPlan(s, 10, records, {4, 7});
    const TFactorResult result = ComputeFactors(plan, 2);
    ASSERT_FALSE(result.Failure);
    EXPECT_EQ(result.Factors[0], DirectVSTC(AO, MO, 40, s, 2));
    EXPECT_EQ(result.Factors[1], DirectVSTC(AO, MO, 70, s, 2));
    EXPECT_NE(result.Factors[0], std::vector<float>(AO.size(), 1.0f));
}

TEST(CorrectionPlan, CombinedProfilingTakesRAForCurveAAndRBForCurveB)
{
    const TTerrainSlopes s = Hills();
    const std::vector<float> ab2(3, 30), mn2(3, 5);
    const std::vector<TCorrectedRecord> records = {{&ab2, &mn2, 3}, {&ab2, &mn2, 3}};
    const TCorrectionPlan plan =
        ProfilePlan(s, 10, records, {{2, 4, 6}, {3, 5, 7}}, {TFactorKind::RA, TFactorKind::RB});
    const TFactorResult result = ComputeFactors(plan, 3);
    ASSERT_FALSE(result.Failure);
    for (size_t i = 0; i < 3; ++i) {
        const std::vector<float> one = {30}, half = {5};
        EXPECT_EQ(result.Factors[0][i], DirectVSTC(one, half, 20.0f + 20 * i, s, 0)[0]);
        EXPECT_EQ(result.Factors[1][i], DirectVSTC(one, half, 30.0f + 20 * i, s, 1)[0]);
    }
}

TEST(CorrectionPlan, LevelGroundFarFromTheArrayGivesExactlyOne)
{
    // Breaks at 10 .. 110 m; a sounding at 0 with AB/2 up to 4 has every break
    // farther than 2 AB/2.
    std::vector<long double> p, z;
    for (int i = 0; i <= 12; ++i) {
        p.push_back(i);
        z.push_back(100);
    }
    const TTerrainSlopes s = Slopes(p, z, 10);
    for (float slope : s.left) EXPECT_EQ(slope, 0.0f);
    const std::vector<float> ao = {1.5f, 2, 3, 4}, mo = {0.5f, 0.5f, 0.5f, 1};
    const TFactorResult result = ComputeFactors(SoundingPlan(s, 10, {{&ao, &mo, 4}}, {-0.5L}), 1);
    ASSERT_FALSE(result.Failure);
    EXPECT_EQ(result.Factors[0], std::vector<float>(4, 1.0f));
}

TEST(TerrainSlopes, OnlyPointsWhereTheGroundBendsAreBreaks)
{
    struct Case {
        const char* what;
        std::vector<long double> points, heights;
        std::vector<size_t> kept;  // the terrain points that stay breaks
    };
    const Case cases[] = {
        {"level", {0, 1, 2, 3, 4}, {120, 120, 120, 120, 120}, {}},
        {"a straight incline", {0, 1, 2, 3}, {100, 105, 110, 115}, {}},
        // Point 8 of the sample point file: 1.6 m up in each 5 point numbers.
        {"an incline straight only in float", {3, 8, 13}, {121.0L, 122.6L, 124.2L}, {}},
        {"a ridge among level points", {0, 1, 2, 3, 4, 5}, {100, 100, 100, 110, 100, 100}, {2, 3, 4}},
        {"every point bends", {0, 1, 2, 3}, {100, 104, 111, 115}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TTerrainSlopes all = Slopes(c.points, c.heights, 10);
        const TTerrainSlopes real = RealBreaks(all);
        EXPECT_EQ(real.Point, c.kept);
        ASSERT_EQ(real.Count(), static_cast<int>(c.kept.size()));
        for (size_t k = 0; k < c.kept.size(); ++k) {
            const size_t j = c.kept[k] - 1;
            EXPECT_EQ(real.X[k], all.X[j]);
            EXPECT_EQ(real.left[k], all.left[j]);
            EXPECT_EQ(real.right[k], all.right[j]);
        }
    }
}

// Level tables from three points to the sixty of a long profile, with most
// breaks near the arrays: the libraries alone would give each of them the
// series' error.
std::vector<TTerrainSlopes> LevelTables()
{
    std::vector<TTerrainSlopes> tables;
    for (int n : {3, 4, 12, 60}) {
        std::vector<long double> p, z;
        for (int i = 0; i < n; ++i) {
            p.push_back(i);
            z.push_back(120);
        }
        tables.push_back(Slopes(p, z, 10));
    }
    return tables;
}

TEST(CorrectionPlan, LevelGroundCallsNoLibraryAndEveryFactorIsOne)
{
    const std::vector<float> ab2(3, 30), mn2(3, 5);
    // M on A's peg would divide by zero in the gradient library: no call.
    const TGradientGeometry g{0, 100, 10, 0, 0, 0, 10};
    for (const TTerrainSlopes& level : LevelTables()) {
        SCOPED_TRACE(level.Count());
        const TCorrectionPlan plans[] = {
            SoundingPlan(level, 10, {{&AO, &MO, AO.size()}, {&AO, &MO, AO.size()}}, {1, 2}),
            ProfilePlan(level, 10, {{&ab2, &mn2, 3}, {&ab2, &mn2, 3}}, {{1, 2, 3}, {2, 3, 4}},
                        {TFactorKind::RA, TFactorKind::RB}),
            GradientPlan(level, g, 3, {0, 2, 4}),
        };
        for (const TCorrectionPlan& plan : plans) {
            EXPECT_TRUE(plan.Jobs.empty());
            const TFactorResult result = ComputeFactors(plan, 2);
            ASSERT_FALSE(result.Failure);
            for (size_t r = 0; r < plan.RecordCount(); ++r)
                EXPECT_EQ(result.Factors[r], std::vector<float>(plan.Readings[r], 1.0f));
        }
    }
}

TEST(CorrectionPlan, ARealBreakAmongLevelPointsGivesThatBreakAlone)
{
    // Ten level points 50 m apart, then the ground rises to point 10: one
    // bend, at point 9.
    std::vector<long double> p, z;
    for (int i = 0; i <= 10; ++i) {
        p.push_back(i);
        z.push_back(i == 10 ? 130 : 120);
    }
    const TTerrainSlopes table = Slopes(p, z, 50);
    TTerrainSlopes bend;
    bend.X = {table.X[8]};
    bend.left = {table.left[8]};
    bend.right = {table.right[8]};
    EXPECT_EQ(bend.X[0], 450.0f);
    EXPECT_EQ(bend.left[0], 0.0f);

    const TFactorResult sounding = ComputeFactors(SoundingPlan(table, 10, {{&AO, &MO, AO.size()}}, {40}), 1);
    ASSERT_FALSE(sounding.Failure);
    EXPECT_EQ(sounding.Factors[0], DirectVSTC(AO, MO, 400, bend, 2));
    EXPECT_NE(sounding.Factors[0], std::vector<float>(AO.size(), 1.0f));

    const TGradientGeometry g{0, 100, 10, 0, 0, 0, 10};
    const std::vector<float> stations = {20, 50, 80};
    const TFactorResult gradient = ComputeFactors(GradientPlan(table, g, 3, stations), 2);
    ASSERT_FALSE(gradient.Failure);
    const float tx = 45;  // 450 m at 10 m per station point
    const int nt = 1;
    for (size_t i = 0; i < 3; ++i) {
        float rab = 0;
        GRTC(&g.XA, &g.XB, &g.MN, &g.YA, &g.YB, &stations[i], &g.YP, &g.DX, &tx, bend.left.data(),
             bend.right.data(), &nt, &rab);
        EXPECT_EQ(gradient.Factors[0][i], rab);
    }
}

// Ground 10 m per point, rising `rise` metres a point; from point bendAt on
// it rises half as fast (one bend).
TTerrainSlopes Incline(int n, long double rise, int bendAt = -1)
{
    std::vector<long double> p, z;
    for (int i = 0; i < n; ++i) {
        p.push_back(i);
        z.push_back(bendAt < 0 || i <= bendAt ? 100 + rise * i : 100 + rise * bendAt + rise / 2 * (i - bendAt));
    }
    return Slopes(p, z, 10);
}

// What each library gives for one break of these slopes far beyond the array.
float FarVSTC(float left, float right)
{
    const float ao = 10, mo = 1, tx = 1e6f;
    const int ns = 1, nt = 1;
    float ra = 0, rb = 0, rab = 0;
    VSTC(&ao, &mo, &ns, &tx, &left, &right, &nt, &ra, &rb, &rab);
    return rab;
}

float FarGRTC(const TGradientGeometry& g, float left, float right)
{
    const float xm = 10, tx = 1e6f;
    const int nt = 1;
    float rab = 0;
    GRTC(&g.XA, &g.XB, &g.MN, &g.YA, &g.YB, &xm, &g.YP, &g.DX, &tx, &left, &right, &nt, &rab);
    return rab;
}

// An even incline without a bend tilts every array on it just as a bend far
// beyond the arrays brings that tilt in: the factor is the cosine of the
// slope, the far-break factor of each library, bit for bit. Level ground
// still calls nothing.
TEST(CorrectionPlan, AnEvenInclineIsCorrectedAsAFarBendCorrectsIt)
{
    struct Case {
        const char* what;
        TTerrainSlopes table;
        long double rise;  // metres per 10 m
        bool bend;
    };
    const Case cases[] = {
        {"level", Incline(5, 0), 0, false},
        {"three points 100, 110, 120 m", Incline(3, 10), 10, false},
        {"120 points, 2 m per point", Incline(120, 2), 2, false},
        {"120 points falling 2 m per point", Incline(120, -2), -2, false},
        {"the same incline, one bend 1000 m on", Incline(120, 2, 100), 2, true},
    };
    const std::vector<float> ab2(3, 30), mn2(3, 5);
    // The stations lie far apart, one of them outside AB (gradient): a break
    // placed for the first array alone would stand inside a later one.
    const TGradientGeometry g{0, 20, 10, 0, 0, 0, 10};
    const std::vector<float> gradientStations = {5, 10, 15, 60};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool level = c.rise == 0;
        const TCorrectionPlan plans[] = {
            SoundingPlan(c.table, 10, {{&AO, &MO, AO.size()}, {&AO, &MO, AO.size()}}, {10, 40}),
            ProfilePlan(c.table, 10, {{&ab2, &mn2, 3}, {&ab2, &mn2, 3}}, {{5, 10, 40}, {6, 11, 41}},
                        {TFactorKind::RA, TFactorKind::RB}),
            ProfilePlan(c.table, 10, {{&ab2, &mn2, 3}}, {{5, 10, 40}}, {TFactorKind::RAB}),
            GradientPlan(c.table, g, gradientStations.size(), gradientStations),
        };
        const float left = c.table.left[0], right = c.table.right[0];
        for (const TCorrectionPlan& plan : plans) {
            const bool gradient = &plan == &plans[3];
            SCOPED_TRACE(gradient ? "gradient" : "VSTC");
            EXPECT_EQ(plan.Jobs.empty(), level);
            const TFactorResult result = ComputeFactors(plan, 2);
            ASSERT_FALSE(result.Failure);
            const float expected = level ? 1.0f : gradient ? FarGRTC(g, left, right) : FarVSTC(left, right);
            if (!level) {
                EXPECT_NEAR(expected, std::cos(std::atan(static_cast<double>(c.rise) / 10)), 1e-6);
            }
            for (size_t r = 0; r < plan.RecordCount(); ++r)
                EXPECT_EQ(result.Factors[r], std::vector<float>(plan.Readings[r], expected));
        }
        if (c.bend) {
            // The bend's own call, as before: the same factors.
            const TTerrainSlopes bend = RealBreaks(c.table);
            ASSERT_EQ(bend.Count(), 1);
            EXPECT_EQ(ComputeFactors(plans[0], 1).Factors[1], DirectVSTC(AO, MO, 400, bend, 2));
        }
    }
}

TEST(CorrectionPlan, AnInclineReachesEveryArrayThatFitsAFloat)
{
    const TTerrainSlopes incline = Incline(3, 10);
    const float far = FarVSTC(incline.left[0], incline.right[0]);
    const std::vector<TCorrectedRecord> one = {{&AO, &MO, AO.size()}};
    // 2^80 m: the room added to the array is lost in the sum.
    const TCorrectionPlan farOut = SoundingPlan(incline, 1, one, {std::ldexp(1.0L, 80)});
    EXPECT_FALSE(FirstUnplacedJob(farOut));
    const TFactorResult result = ComputeFactors(farOut, 1);
    ASSERT_FALSE(result.Failure);
    EXPECT_EQ(result.Factors[0], std::vector<float>(AO.size(), far));

    // A station beyond the floats is refused by name, on an incline as
    // among bends, and not the stations before it.
    const std::vector<TCorrectedRecord> three(3, {&AO, &MO, AO.size()});
    for (const TTerrainSlopes& table : {incline, Hills()}) {
        const TCorrectionPlan plan = SoundingPlan(table, 10, three, {4, 1e39L, 5});
        EXPECT_EQ(FirstUnplacedJob(plan), 1u);
        EXPECT_FALSE(FirstUnplacedJob(SoundingPlan(table, 10, three, {4, 1e30L, 5})));
    }
}

TEST(CorrectionPlan, GradientFactorsUseStationPointNumbers)
{
    const TGradientGeometry g{0, 100, 10, 0, 0, 0, 10};
    const std::vector<float> stations = {30, 40, 50};
    // The same ground at 10 m and at 5 m per terrain point number.
    const TFactorResult a = ComputeFactors(GradientPlan(Hills(10, 1), g, 3, stations), 2);
    const TFactorResult b = ComputeFactors(GradientPlan(Hills(5, 2), g, 3, stations), 2);
    ASSERT_FALSE(a.Failure);
    ASSERT_FALSE(b.Failure);
    EXPECT_EQ(a.Factors, b.Factors);

    const TTerrainSlopes s = Hills();
    std::vector<float> tx;
    for (float X : s.X) tx.push_back(X / 10);
    const int nt = s.Count();
    for (size_t i = 0; i < 3; ++i) {
        float rab = 0;
        GRTC(&g.XA, &g.XB, &g.MN, &g.YA, &g.YB, &stations[i], &g.YP, &g.DX, tx.data(), s.left.data(), s.right.data(),
             &nt, &rab);
        EXPECT_EQ(a.Factors[0][i], rab);
    }
}

TEST(CorrectionPlan, RefusedResultsNameTheirReading)
{
    const TTerrainSlopes hills = Hills();
    struct Case { const char* what; std::vector<float> ao, mo; TFault fault; size_t reading; };
    const Case cases[] = {
        // MN/2 larger than AB/2: a finite negative factor, no flag.
        {"MN beyond AB", {3, 6, 12}, {0.5f, 8, 2}, TFault::BadFactor, 1},
        // MN/2 = 0 divides by zero in the geometric factor.
        {"MN zero", {3, 6, 12}, {0.5f, 1, 0}, TFault::DivideByZero, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TCorrectedRecord> records = {{&AO, &MO, AO.size()}, {&c.ao, &c.mo, 3}};
        const TFactorResult result = ComputeFactors(SoundingPlan(hills, 10, records, {4, 5}), 4);
        ASSERT_TRUE(result.Failure);
        EXPECT_TRUE(result.Factors.empty());
        EXPECT_EQ(result.Failure->Fault, c.fault);
        EXPECT_EQ(result.Failure->Record, 1u);
        EXPECT_EQ(result.Failure->Reading, c.reading);
    }
}

TEST(CorrectionPlan, AGradientStationAtACurrentElectrodeIsAFault)
{
    const TGradientGeometry g{0, 100, 10, 0, 0, 0, 10};
    const TFactorResult result = ComputeFactors(GradientPlan(Hills(), g, 3, {30, 0, 50}), 3);
    ASSERT_TRUE(result.Failure);
    EXPECT_NE(result.Failure->Fault, TFault::None);
    EXPECT_EQ(result.Failure->Reading, 1u);
}

TEST(FactorRun, AnyNumberOfThreadsGivesTheSameFactorsAndTheFirstFailure)
{
    const TTerrainSlopes s = Hills();
    std::vector<TCorrectedRecord> records(40, {&AO, &MO, AO.size()});
    std::vector<float> badAO = {3, 6}, badMO = {8, 1};
    records[17] = {&badAO, &badMO, 2};
    records[29] = {&badAO, &badMO, 2};
    std::vector<long double> points;
    for (int r = 0; r < 40; ++r) points.push_back(r % 12);
    const TCorrectionPlan failing = SoundingPlan(s, 10, records, points);
    records[17] = records[29] = {&AO, &MO, AO.size()};
    const TCorrectionPlan good = SoundingPlan(s, 10, records, points);

    const TFactorResult serial = ComputeFactors(good, 1);
    ASSERT_FALSE(serial.Failure);
    for (unsigned threads : {2u, 3u, 8u, 64u}) {
        SCOPED_TRACE(threads);
        const TFactorResult parallel = ComputeFactors(good, threads);
        ASSERT_FALSE(parallel.Failure);
        ASSERT_EQ(parallel.Factors.size(), serial.Factors.size());
        for (size_t r = 0; r < serial.Factors.size(); ++r)
            for (size_t i = 0; i < serial.Factors[r].size(); ++i)
                EXPECT_EQ(std::bit_cast<uint32_t>(parallel.Factors[r][i]),
                          std::bit_cast<uint32_t>(serial.Factors[r][i]));
        const TFactorResult failed = ComputeFactors(failing, threads);
        ASSERT_TRUE(failed.Failure);
        EXPECT_EQ(failed.Failure->Record, 17u);
    }
}

TEST(FactorRun, ACancelledRunGivesNoFactors)
{
    const TTerrainSlopes s = Hills();
    const std::vector<TCorrectedRecord> records(20, {&AO, &MO, AO.size()});
    const TCorrectionPlan plan = SoundingPlan(s, 10, records, std::vector<long double>(20, 5));
    TFactorRun run(plan, 2);
    run.Cancel();
    const TFactorResult result = run.Result();
    ASSERT_TRUE(result.Failure);
    EXPECT_EQ(result.Failure->Fault, TFault::Cancelled);
    EXPECT_TRUE(result.Factors.empty());
    EXPECT_LE(run.Done(), run.Total());
}

TEST(ApplyFactors, DividesInExtendedPrecisionAndSaysWhetherAnythingChanged)
{
    std::vector<float> values = {100, 50, 7};
    EXPECT_FALSE(ApplyFactors(values, {1, 1, 1}));
    EXPECT_TRUE(ApplyFactors(values, {2, 1, 0.3f}));
    EXPECT_EQ(values[0], 50.0f);
    EXPECT_EQ(values[1], 50.0f);
    EXPECT_EQ(values[2], static_cast<float>(7.0L / 0.3f));
}

TEST(ApplyFactors, AQuotientThatOverflowsIsFoundBeforeAnyValueChanges)
{
    const std::vector<float> values = {100, 3e38f, 7};
    EXPECT_FALSE(FirstOverflowingQuotient(values, {0.5f, 1, 1e-30f}));
    EXPECT_EQ(FirstOverflowingQuotient(values, {1, 0.5f, 1e-38f}), 1u);
    EXPECT_EQ(FirstOverflowingQuotient(values, {1, 1, 1e-38f}), 2u);
}

TEST(TerrainSlopes, BreaksFromAFarReadingDoNotFitAFloat)
{
    const TTerrainSlopes s = Slopes({0, 1, 2, 3}, {100, 110, 100, 105}, 1e38f);
    EXPECT_TRUE(BreaksFitFrom(s, 0));
    EXPECT_TRUE(BreaksFitFrom(s, 2e38L));
    EXPECT_FALSE(BreaksFitFrom(s, -2e38L));  // the farthest break, 2e38 m beyond
    EXPECT_FALSE(BreaksFitFrom(s, 1e39L));
}

} // namespace
