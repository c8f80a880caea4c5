// Measures the error of the terrain factors, the figures that docs/internals.md
// ("Accuracy of the wedge series") and the README's error table quote.
//
//   measure_factors [section ...] [--data <folder>]
//
// Sections (all of them, about five minutes on 8 cores, when none is named):
//   kernel    the exact potential against closed forms, WEDGEG against it
//   small     soundings with AB/2 from 1.01 to 2 x MN/2, and notbelow
//   notbelow  what the command does when MN/2 is not below AB/2
//   sounding  soundings from 2 to 1000 x MN/2: RAB, RA and RB by r
//   combined  the sample combined profile on the sample terrain
//   gradient  the sample gradient line, single bends along AB, the r table
//   breaks    two stations of the sample gradient line break by break
// The data folder defaults to ../Data beside the executable, where the
// build puts the sample files.
//
// Two yardsticks. A level break (slopes 0 and 0) leaves the ground flat, so
// its true factor is 1 and any departure is the series' error. A real bend
// has no closed form; for it the factor is recomputed with the same formulas
// as the libraries but with an exact wedge potential (the Legendre series
// summed under the integral, below), so the difference is again the series'
// error alone and not that of the wedge model.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "terrain/Kernel.h"
#include "terrain/correction/TCorrectionPlan.h"
#include "terrain/correction/TFactorRun.h"
#include "terrain/correction/TerrainSlopes.h"
#include "terrain/terrain.h"

namespace {

using ext = long double;

constexpr ext Pi = 3.141592653589793238462643383279502884L;

// ---------------------------------------------------------------------------
// Exact wedge potential.
//
// The series of the kernel is (1 / (2 pi H sqrt|AB|)) [Q_-1/2(chi) + 2 sum
// S^n Q_(n pi/H - 1/2)(chi)]. With Heine's integral Q_nu(cosh eta) =
// int_eta^inf e^-(nu + 1/2)t / sqrt(2 cosh t - 2 cosh eta) dt the sum over n
// is geometric and closes: 1 + 2 sum (S q)^n = (1 + S q) / (1 - S q) with
// q = e^(-pi t / H), that is coth(pi t / 2H) on one face and tanh on
// opposite faces. What is left is one integral, evaluated to about 1e-12.

// Gauss-Kronrod 7-15, adaptive.
constexpr ext XGK[8] = {0.991455371120812639206854697526329L, 0.949107912342758524526189684047851L,
                        0.864864423359769072789712788640926L, 0.741531185599394439863864773280788L,
                        0.586087235467691130294144845693013L, 0.405845151377397166906606412076961L,
                        0.207784955007898467600689403773245L, 0.0L};
constexpr ext WGK[8] = {0.022935322010529224963732008058970L, 0.063092092629978553290700663189204L,
                        0.104790010322250183839876322541518L, 0.140653259715525918745189590510238L,
                        0.169004726639267902826583426598550L, 0.190350578064785409913256402421014L,
                        0.204432940075298892414161999234649L, 0.209482141084727828012999174891714L};
constexpr ext WG[4] = {0.129484966168869693270611432679082L, 0.279705391489276667901467771423780L,
                       0.381830050505118944950369775488975L, 0.417959183673469387755102040816327L};

struct TRule {
    ext Kronrod = 0, Gauss = 0;
};

TRule Kronrod15(const std::function<ext(ext)>& f, ext a, ext b)
{
    const ext centre = (a + b) / 2, half = (b - a) / 2;
    const ext fc = f(centre);
    TRule rule{fc * WGK[7], fc * WG[3]};
    for (int i = 0; i < 7; ++i) {
        const ext dx = half * XGK[i];
        const ext sum = f(centre - dx) + f(centre + dx);
        rule.Kronrod += WGK[i] * sum;
        if (i % 2 == 1) rule.Gauss += WG[i / 2] * sum;
    }
    rule.Kronrod *= half;
    rule.Gauss *= half;
    return rule;
}

ext Adaptive(const std::function<ext(ext)>& f, ext a, ext b, ext tolerance, int depth)
{
    const TRule rule = Kronrod15(f, a, b);
    if (depth == 0 || std::fabs(rule.Kronrod - rule.Gauss) <= tolerance) return rule.Kronrod;
    const ext middle = (a + b) / 2;
    return Adaptive(f, a, middle, tolerance / 2, depth - 1) + Adaptive(f, middle, b, tolerance / 2, depth - 1);
}

ext Integral(const std::function<ext(ext)>& f, ext a, ext b)
{
    const ext rough = std::fabs(Kronrod15(f, a, b).Kronrod);
    return Adaptive(f, a, b, std::max(rough, ext(1e-30L)) * 1e-13L, 60);
}

// Potential at B of a unit current at A, both on the surface of a ground
// wedge of opening angle H (signed distances along their faces, unit
// resistivity), the exact value of what the kernel's WEDGEG sums.
ext ExactWedge(ext A, ext B, ext H)
{
    if (A == 0 || B == 0) return 1 / (std::fabs(B - A) * H * 2);
    const bool sameFace = A * B > 0;
    // cosh(eta) = (A^2 + B^2) / (2 |AB|), so eta = |ln(|A| / |B|)|.
    const ext eta = std::fabs(std::log(std::fabs(A) / std::fabs(B)));
    // t = eta + s^2 removes the inverse square root at t = eta;
    // 2 cosh t - 2 cosh eta = 4 sinh(eta + s^2/2) sinh(s^2/2).
    const auto integrand = [&](ext s) {
        const ext u = s * s;
        const ext x = Pi * (eta + u) / H / 2;
        const ext weight = sameFace ? 1 / std::tanh(x) : std::tanh(x);
        return 2 * s * weight / std::sqrt(4 * std::sinh(eta + u / 2) * std::sinh(u / 2));
    };
    // e^(-t/2) of the integrand is below 1e-21 beyond t = eta + 100.
    const ext sum = Integral(integrand, 0, 2) + Integral(integrand, 2, 10);
    return sum / (2 * Pi * H * std::sqrt(std::fabs(A * B)));
}

// ---------------------------------------------------------------------------
// The libraries' factors recomputed with the exact potential: the same
// geometry, far-break rule and product over breaks, exact pi.

struct TBreaks {
    std::vector<float> TX, TA1, TA2;
    int Count() const { return static_cast<int>(TX.size()); }
};

ext Radians(float degrees) { return degrees * Pi / 180; }

ext AlongFace(ext D, ext AL1, ext AL2) { return D < 0 ? D / std::cos(AL1) : D / std::cos(AL2); }

struct TVstcFactors {
    ext RA = 1, RB = 1, RAB = 1;
};

TVstcFactors ExactVstc(float AO, float MO, const TBreaks& breaks)
{
    TVstcFactors r;
    const ext ao = AO, mo = MO;
    const ext K = 2 * Pi * (ao - mo) * (ao + mo) / (2 * mo);
    for (int j = 0; j < breaks.Count(); ++j) {
        const ext x = -ext(breaks.TX[j]);
        const ext AL1 = Radians(breaks.TA1[j]), AL2 = Radians(breaks.TA2[j]);
        const ext W = AL1 + Pi + AL2;
        ext FA, FB;
        if (x < -2 * ao) {
            FA = FB = std::cos(AL1);
        } else if (x > 2 * ao) {
            FA = FB = std::cos(AL2);
        } else {
            const ext LM = AlongFace(x - mo, AL1, AL2), LN = AlongFace(x + mo, AL1, AL2);
            const ext LA = AlongFace(x - ao, AL1, AL2), LB = AlongFace(x + ao, AL1, AL2);
            FA = (ExactWedge(LA, LM, W) - ExactWedge(LA, LN, W)) * K;
            FB = (ExactWedge(LB, LN, W) - ExactWedge(LB, LM, W)) * K;
        }
        r.RA *= FA;
        r.RB *= FB;
        r.RAB *= (FA + FB) / 2;
        if (j >= 1) {
            r.RA /= std::cos(AL1);
            r.RB /= std::cos(AL1);
            r.RAB /= std::cos(AL1);
        }
    }
    return r;
}

struct TGradient {
    float XA = 0, XB = 100, MN = 20, YA = 0, YB = 0, YP = 0, DX = 10;
};

ext ExactGrtc(const TGradient& g, float XM, const TBreaks& breaks, bool alongSlope = false)
{
    const ext AM = (ext(XM) - g.XA) * g.DX, AN = AM + g.MN;
    const ext BM = (ext(g.XB) - g.XA) * g.DX - AM, BN = BM - g.MN;
    const ext K = 2 * Pi / (1 / AM - 1 / AN - 1 / BM + 1 / BN);
    const ext AB = (ext(g.XB) - g.XA) * g.DX;
    ext R = 1;
    for (int j = 0; j < breaks.Count(); ++j) {
        const ext DM = (ext(XM) - breaks.TX[j]) * g.DX, DN = DM + g.MN;
        const ext DA = (ext(g.XA) - breaks.TX[j]) * g.DX, DB = (ext(g.XB) - breaks.TX[j]) * g.DX;
        const ext AL1 = Radians(breaks.TA1[j]), AL2 = Radians(breaks.TA2[j]);
        const ext W = AL2 + Pi + AL1;
        // The library's cross-line tilt of A and B, kept as it is: within
        // 0.0004 of no tilt at all.
        const ext THA = std::atan(std::fabs(ext(g.YA) - g.YP) / DA) * Pi / 180;
        const ext THB = std::atan(std::fabs(ext(g.YB) - g.YP) / DB) * Pi / 180;
        ext F;
        if (DM < -AB) {
            F = std::cos(AL1);
        } else if (DM > AB) {
            F = std::cos(AL2);
        } else {
            const ext LM = AlongFace(DM, AL1, AL2), LN = AlongFace(DN, AL1, AL2);
            ext LA = DA / std::cos(THA), LB = DB / std::cos(THB);
            if (alongSlope) {
                LA = AlongFace(DA, AL1, AL2);
                LB = AlongFace(DB, AL1, AL2);
            }
            F = (ExactWedge(LB, LN, W) - ExactWedge(LA, LN, W) - ExactWedge(LB, LM, W) + ExactWedge(LA, LM, W)) * K;
        }
        R *= F;
        if (j >= 1) R /= std::cos(AL1);
    }
    return R;
}

// ---------------------------------------------------------------------------
// The libraries as the command calls them, flags tested around each call.

struct TCall {
    float RA = 0, RB = 0, RAB = 0;
    bool Refused = false;  // a flag raised, or a factor not finite and positive
};

bool Good(float f) { return std::isfinite(f) && f > 0; }

TCall Vstc(float AO, float MO, const TBreaks& breaks)
{
    TCall c;
    const int ns = 1, nt = breaks.Count();
    ClearFaults();
    VSTC(&AO, &MO, &ns, breaks.TX.data(), breaks.TA1.data(), breaks.TA2.data(), &nt, &c.RA, &c.RB, &c.RAB);
    c.Refused = RaisedFault() != TFault::None;
    return c;
}

TCall Grtc(const TGradient& g, float XM, const TBreaks& breaks)
{
    TCall c;
    const int nt = breaks.Count();
    ClearFaults();
    GRTC(&g.XA, &g.XB, &g.MN, &g.YA, &g.YB, &XM, &g.YP, &g.DX, breaks.TX.data(), breaks.TA1.data(),
         breaks.TA2.data(), &nt, &c.RAB);
    c.Refused = RaisedFault() != TFault::None || !Good(c.RAB);
    return c;
}

TBreaks OneBreak(float tx, float ta1, float ta2) { return {{tx}, {ta1}, {ta2}}; }

// ---------------------------------------------------------------------------
// Sweeps run on every core; each worker tests its own thread's flags.

void ParallelFor(size_t count, const std::function<void(size_t)>& body)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) body(i);
        });
    for (std::thread& worker : workers) worker.join();
}

// The ratio groups of the tables: the smallest ratio r between a break's
// distances to a current electrode and to a potential electrode.
constexpr double Bounds[] = {1.05, 1.10, 1.13, 1.20, 1.30, 1.50, 2, 3};
constexpr size_t Groups = std::size(Bounds) + 1;
const char* GroupName(size_t g)
{
    static const char* names[Groups] = {"below 1.05", "1.05-1.10", "1.10-1.13", "1.13-1.20", "1.20-1.30",
                                        "1.30-1.50", "1.50-2",     "2-3",       "3 and more"};
    return names[g];
}
size_t GroupOf(double r)
{
    size_t g = 0;
    while (g < std::size(Bounds) && r >= Bounds[g]) ++g;
    return g;
}

double Ratio(double a, double b)
{
    a = std::fabs(a);
    b = std::fabs(b);
    if (std::min(a, b) == 0) return INFINITY;
    return std::max(a, b) / std::min(a, b);
}

// Largest error (%) per group, with the counts of calls and of refusals.
struct TGroupStats {
    double Worst[Groups] = {};
    double WorstAt[Groups] = {};  // the break position of the worst error
    size_t Calls[Groups] = {};
    size_t Refused[Groups] = {};
    void Add(size_t g, bool refused, double error, double at)
    {
        ++Calls[g];
        if (refused) {
            ++Refused[g];
            return;
        }
        if (error > Worst[g]) {
            Worst[g] = error;
            WorstAt[g] = at;
        }
    }
    void Merge(const TGroupStats& o)
    {
        for (size_t g = 0; g < Groups; ++g) {
            if (o.Worst[g] > Worst[g]) {
                Worst[g] = o.Worst[g];
                WorstAt[g] = o.WorstAt[g];
            }
            Calls[g] += o.Calls[g];
            Refused[g] += o.Refused[g];
        }
    }
};

std::string Cell(const TGroupStats& s, size_t g)
{
    if (s.Calls[g] == 0) return "-";
    char text[64];
    if (s.Refused[g] == s.Calls[g])
        std::snprintf(text, sizeof text, "refused");
    else
        std::snprintf(text, sizeof text, "%.2f", s.Worst[g]);
    std::string cell = text;
    if (s.Refused[g] > 0 && s.Refused[g] < s.Calls[g]) {
        std::snprintf(text, sizeof text, " (%zu/%zu refused)", s.Refused[g], s.Calls[g]);
        cell += text;
    }
    return cell;
}

double Percent(double factor) { return std::fabs(factor - 1) * 100; }

// ---------------------------------------------------------------------------
// kernel: the exact potential against closed forms, and WEDGEG against it.

void Kernel()
{
    std::printf("## kernel: exact wedge potential against closed forms\n\n");
    struct {
        ext A, B, H, closed;
        const char* what;
    } cases[] = {
        {1, 2, Pi, 1 / (2 * Pi), "flat, same face, 1/(2 pi r)"},
        {-1, 2, Pi, 1 / (6 * Pi), "flat, opposite faces"},
        {5, 1, Pi, 1 / (8 * Pi), "flat, r = 4"},
        {-1, 1.05L, Pi, 1 / (2.05L * 2 * Pi), "flat, opposite, nearly equal"},
        {1, 1.001L, Pi, 1 / (0.001L * 2 * Pi), "flat, same face, r = 0.001"},
        {1, 2, Pi / 2, (1 + 1 / 3.0L) / (2 * Pi), "right angle, images"},
        {1, -2, Pi / 2, 2 / std::sqrt(5.0L) / (2 * Pi), "right angle, opposite, images"},
        {3, 7, Pi / 2, (1 / 4.0L + 1 / 10.0L) / (2 * Pi), "right angle, images"},
    };
    std::printf("| A | B | H | exact integral | closed form | relative difference |\n|---|---|---|---|---|---|\n");
    for (const auto& c : cases) {
        const ext exact = ExactWedge(c.A, c.B, c.H);
        std::printf("| %g | %g | %.6Lf | %.12Le | %.12Le | %.1Le | %s\n", double(c.A), double(c.B), c.H, exact,
                    c.closed, std::fabs(exact / c.closed - 1), c.what);
    }
    // WEDGEG against the exact value where no closed form exists.
    std::printf("\nWEDGEG against the exact value, A = 1:\n\n| H (deg) | B | WEDGEG | exact | error %% |\n|---|---|---|---|---|\n");
    for (const double degrees : {150.0, 178.0, 180.0, 182.0, 200.0, 240.0})
        for (const double B : {2.0, 1.2, 1.1, -1.2, -1.05, -3.0}) {
            const float H = static_cast<float>(degrees * 3.1415925 / 180);
            const float w = terrain::WEDGEG(1.0f, static_cast<float>(B), H);
            const ext exact = ExactWedge(1, B, H);
            std::printf("| %g | %g | %.6g | %.6Lg | %.3Lf |\n", degrees, B, double(w), exact,
                        std::fabs(w / exact - 1) * 100);
        }
    std::printf("\n");
}

// ---------------------------------------------------------------------------
// sounding, small: VSTC with one level break swept across the array, one
// spacing per call, as the error table of the notes measures RAB. RA and RB
// are grouped by the ratios of their own current electrode (A with M and N,
// B with M and N), RAB by the smallest of all four.

struct TSoundingSweep {
    TGroupStats RA, RB, RAB;
    size_t Calls = 0, Refused = 0;
};

TSoundingSweep SweepSounding(double ratio, const std::vector<float>& spacings)
{
    struct TTask {
        float AO, MO, TX;
    };
    std::vector<TTask> tasks;
    for (const float AO : spacings) {
        const float MO = static_cast<float>(AO / ratio);
        const double step = std::min(AO / 400.0, MO / 20.0);
        const long steps = std::lround(3 * AO / step);
        for (long k = -steps; k <= steps; ++k) {
            const float TX = static_cast<float>(k * step);
            // Beyond 2 AO the library takes cos(slope), exactly 1 here.
            if (std::fabs(TX) <= 2 * AO) tasks.push_back({AO, MO, TX});
        }
    }
    std::vector<TSoundingSweep> parts(tasks.size() / 4096 + 1);
    ParallelFor(parts.size(), [&](size_t p) {
        TSoundingSweep& part = parts[p];
        for (size_t i = p * 4096; i < std::min(tasks.size(), (p + 1) * 4096); ++i) {
            const TTask& t = tasks[i];
            const TCall c = Vstc(t.AO, t.MO, OneBreak(t.TX, 0, 0));
            // Distances from the break, as the library forms them.
            const double x = -double(t.TX);
            const double dA = x - t.AO, dB = x + t.AO, dM = x - t.MO, dN = x + t.MO;
            const double rA = std::min(Ratio(dA, dM), Ratio(dA, dN));
            const double rB = std::min(Ratio(dB, dM), Ratio(dB, dN));
            const bool refusedA = c.Refused || !Good(c.RA), refusedB = c.Refused || !Good(c.RB);
            const bool refused = c.Refused || !Good(c.RAB);
            const double at = t.TX / t.AO;
            part.RA.Add(GroupOf(rA), refusedA, Percent(c.RA), at);
            part.RB.Add(GroupOf(rB), refusedB, Percent(c.RB), at);
            part.RAB.Add(GroupOf(std::min(rA, rB)), refused, Percent(c.RAB), at);
            ++part.Calls;
            if (refused) ++part.Refused;
        }
    });
    TSoundingSweep all;
    for (const TSoundingSweep& part : parts) {
        all.RA.Merge(part.RA);
        all.RB.Merge(part.RB);
        all.RAB.Merge(part.RAB);
        all.Calls += part.Calls;
        all.Refused += part.Refused;
    }
    return all;
}

void PrintSweeps(const std::vector<double>& ratios, const std::vector<TSoundingSweep>& sweeps)
{
    const char* names[3] = {"RAB", "RA", "RB"};
    for (int which = 0; which < 3; ++which) {
        std::printf("\n%s, largest error (%%) by r and AB/2 as a multiple of MN/2:\n\n| r |", names[which]);
        for (const double ratio : ratios) std::printf(" %g x |", ratio);
        std::printf("\n|---|");
        for (size_t i = 0; i < ratios.size(); ++i) std::printf("---|");
        std::printf("\n");
        for (size_t g = 0; g < Groups; ++g) {
            std::printf("| %s |", GroupName(g));
            for (const TSoundingSweep& s : sweeps) {
                const TGroupStats& stats = which == 0 ? s.RAB : which == 1 ? s.RA : s.RB;
                std::printf(" %s |", Cell(stats, g).c_str());
            }
            std::printf("\n");
        }
        std::printf("| worst at (TX / AB/2) |");
        for (const TSoundingSweep& s : sweeps) {
            const TGroupStats& stats = which == 0 ? s.RAB : which == 1 ? s.RA : s.RB;
            size_t worst = 0;
            for (size_t g = 0; g < Groups; ++g)
                if (stats.Worst[g] > stats.Worst[worst]) worst = g;
            std::printf(" %.3f |", stats.WorstAt[worst]);
        }
        std::printf("\n");
    }
    // Where a station is refused: the break positions (as multiples of
    // AB/2 from the centre, AB/2 15 m) of the calls that raise a flag.
    std::printf("\nRefused calls (a flag raised or a factor not finite and positive):\n\n");
    for (size_t i = 0; i < ratios.size(); ++i) {
        const TSoundingSweep& s = sweeps[i];
        std::printf("- %g x: %zu of %zu", ratios[i], s.Refused, s.Calls);
        if (s.Refused) {
            const float AO = 15, MO = static_cast<float>(AO / ratios[i]);
            bool inside = false;
            double from = 0;
            for (int k = -800; k <= 801; ++k) {
                const float TX = static_cast<float>(k * AO / 400.0);
                const bool refused = k <= 800 && Vstc(AO, MO, OneBreak(TX, 0, 0)).Refused;
                if (refused && !inside) from = TX / AO;
                if (!refused && inside) std::printf("; from %.4f to %.4f", from, (k - 1) / 400.0);
                inside = refused;
            }
        }
        std::printf("\n");
    }
}

const std::vector<float> SmallSpacings = {1.5f, 5, 15, 50, 150, 300};
const std::vector<float> WideSpacings = {15, 50, 150, 300, 1000};

void Sounding()
{
    std::printf("## sounding: one level break, AB/2 from 2 to 1000 x MN/2\n");
    const std::vector<double> ratios = {2, 3, 5, 10, 15, 30, 100, 300, 1000};
    std::vector<TSoundingSweep> sweeps;
    for (const double ratio : ratios) sweeps.push_back(SweepSounding(ratio, ratio >= 100 ? WideSpacings : SmallSpacings));
    PrintSweeps(ratios, sweeps);
    std::printf("\n");
}

// What the command does with a reading whose MN/2 is not below AB/2: the
// plan and the run of the command, with bends of 2 degrees near and far.
void NotBelow()
{
    std::printf("## MN/2 not below AB/2 (AB/2 10), the command's run\n\n| MN/2 | breaks (TX) | RAB | the command |\n|---|---|---|---|\n");
    const auto refusal = [](TFault fault) {
        switch (fault) {
        case TFault::DivideByZero: return "refused: division by zero";
        case TFault::Invalid: return "refused: invalid operation";
        case TFault::Overflow: return "refused: overflow";
        case TFault::BadFactor: return "refused: factor not finite and positive";
        default: return "refused";
        }
    };
    for (const float MO : {0.0f, -5.0f, 9.0f, 10.0f, 11.0f, 15.0f, 20.0f, 40.0f})
        for (const std::vector<float>& at : std::vector<std::vector<float>>{{25}, {5}, {3, 5}, {5, 25}, {-13, 5}}) {
            TTerrainSlopes slopes;
            for (const float x : at) {
                slopes.X.push_back(x);
                slopes.left.push_back(1);  // a valley of 2 degrees, a real break
                slopes.right.push_back(1);
                slopes.Point.push_back(slopes.X.size());
            }
            const std::vector<float> AO = {10}, MN2 = {MO};
            const TCorrectionPlan plan = SoundingPlan(slopes, 1, {{&AO, &MN2, 1}}, {0});
            const TFactorResult result = ComputeFactors(plan, 1);
            std::string breaks;
            for (const float x : at) breaks += (breaks.empty() ? "" : ", ") + std::to_string(int(x));
            std::printf("| %g | %s | %s | %s |\n", double(MO), breaks.c_str(),
                        result.Failure ? "-" : std::to_string(result.Factors[0][0]).c_str(),
                        result.Failure ? refusal(result.Failure->Fault) : "divides");
        }
    std::printf("\n");
}

void Small()
{
    std::printf("## small: one level break, AB/2 close to MN/2\n");
    const std::vector<double> ratios = {1.01, 1.02, 1.03, 1.04, 1.05, 1.07, 1.1, 1.15, 1.2, 1.3, 1.5, 2};
    std::vector<TSoundingSweep> sweeps;
    for (const double ratio : ratios) sweeps.push_back(SweepSounding(ratio, SmallSpacings));
    PrintSweeps(ratios, sweeps);
    std::printf("\n");
}

// ---------------------------------------------------------------------------
// The sample files, read as far as the command needs them: the numeric rows
// of a profile table (point number, AB/2, MN/2, curve mark X2) and the
// point number and elevation of each terrain point. Both are GBK text whose
// numbers are plain ASCII, so no decoding is needed.

struct TProfileRow {
    long double N = 0;
    float AB2 = 0, MN2 = 0;
    int X2 = 0;
};

std::vector<std::vector<std::string>> NumericLines(const std::filesystem::path& path, size_t minFields)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
        std::exit(1);
    }
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string f; fields >> f;) row.push_back(f);
        if (row.size() < minFields) continue;
        char* end = nullptr;
        std::strtod(row[0].c_str(), &end);
        if (end == row[0].c_str() || *end != 0) continue;
        lines.push_back(row);
    }
    return lines;
}

std::vector<TProfileRow> ProfileRows(const std::filesystem::path& path)
{
    std::vector<TProfileRow> rows;
    for (const auto& f : NumericLines(path, 12))
        rows.push_back({std::stold(f[0]), std::stof(f[1]), std::stof(f[2]), std::stoi(f[10])});
    return rows;
}

struct TTerrainTable {
    std::vector<long double> Points, Elevations;
};

TTerrainTable TerrainTable(const std::filesystem::path& path, long double elevationScale = 1)
{
    TTerrainTable t;
    for (const auto& f : NumericLines(path, 2)) {
        t.Points.push_back(std::stold(f[0]));
        t.Elevations.push_back(std::stold(f[1]) * elevationScale);
    }
    return t;
}

// The slope breaks as the command makes them from the terrain dialog.
TTerrainSlopes CommandSlopes(const TTerrainTable& table, float pointSpacing)
{
    TTerrainSlopes slopes;
    if (TerrainSlopes(TerrainProfile(table.Points, table.Elevations, pointSpacing), slopes) != TFault::None) {
        std::fprintf(stderr, "the terrain table has two points at one place\n");
        std::exit(1);
    }
    return slopes;
}

// ---------------------------------------------------------------------------
// combined: the sample combined profile against the sample terrain.

struct TCurve {
    std::vector<float> AB2, MN2;
    std::vector<long double> Points;
};

void CombinedRun(const std::vector<TCurve>& curves, const TTerrainTable& table, float pointSpacing,
                 long double fromPoint, long double toPoint)
{
    const TTerrainSlopes slopes = CommandSlopes(table, pointSpacing);
    std::vector<TCorrectedRecord> records;
    std::vector<std::vector<long double>> points;
    for (const TCurve& c : curves) {
        records.push_back({&c.AB2, &c.MN2, c.AB2.size()});
        points.push_back(c.Points);
    }
    // The command's plan (RA for curve A, RB for curve B), and RAB beside it.
    const TCorrectionPlan plan = ProfilePlan(slopes, pointSpacing, records, points, {TFactorKind::RA, TFactorKind::RB});
    const TCorrectionPlan symmetric =
        ProfilePlan(slopes, pointSpacing, records, points, {TFactorKind::RAB, TFactorKind::RAB});
    const TFactorResult result = ComputeFactors(plan, CorrectionThreads());
    const TFactorResult rab = ComputeFactors(symmetric, CorrectionThreads());
    if (result.Failure || rab.Failure) {
        std::printf("refused\n");
        return;
    }
    std::printf("%zu real breaks\n\n| point | A: RA | exact RA | B: RB | exact RB | RAB (A) | exact RAB |\n"
                "|---|---|---|---|---|---|---|\n",
                plan.Slopes.X.size());
    double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    double worst[3] = {0, 0, 0};
    for (size_t i = 0; i < curves[0].Points.size(); ++i) {
        const long double point = curves[0].Points[i];
        if (point < fromPoint || point > toPoint) continue;
        const float AO = curves[0].AB2[i], MO = curves[0].MN2[i];
        const std::vector<float> tx = BreaksFromReading(plan.Slopes, point * pointSpacing);
        const TVstcFactors exact = ExactVstc(AO, MO, {tx, plan.Slopes.left, plan.Slopes.right});
        // Curve B is read at the same points in the sample.
        const float ra = result.Factors[0][i], rb = i < result.Factors[1].size() ? result.Factors[1][i] : NAN;
        const float rabA = rab.Factors[0][i];
        std::printf("| %Lg | %.4f | %.4Lf | %.4f | %.4Lf | %.4f | %.4Lf |\n", point, ra, exact.RA, rb, exact.RB, rabA,
                    exact.RAB);
        const double f[3] = {ra, rb, rabA};
        const double e[3] = {double(exact.RA), double(exact.RB), double(exact.RAB)};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], f[k]);
            hi[k] = std::max(hi[k], f[k]);
            worst[k] = std::max(worst[k], std::fabs(f[k] / e[k] - 1) * 100);
        }
    }
    std::printf("\nrange: RA %.4f-%.4f, RB %.4f-%.4f, RAB %.4f-%.4f; largest error against the exact factor: "
                "RA %.2f %%, RB %.2f %%, RAB %.2f %%\n\n",
                lo[0], hi[0], lo[1], hi[1], lo[2], hi[2], worst[0], worst[1], worst[2]);
}

void Combined(const std::filesystem::path& data)
{
    std::printf("## combined: Data/4PPRFL/联剖200线.dat with Data/地形剖面.pos, 10 m per point number\n\n");
    std::vector<TCurve> curves(2);
    for (const TProfileRow& row : ProfileRows(data / "4PPRFL" / "联剖200线.dat")) {
        if (row.X2 != 1 && row.X2 != 2) continue;
        TCurve& c = curves[row.X2 - 1];
        c.AB2.push_back(row.AB2);
        c.MN2.push_back(row.MN2);
        c.Points.push_back(row.N);
    }
    std::printf("### the sample terrain\n\n");
    CombinedRun(curves, TerrainTable(data / "地形剖面.pos"), 10, 100, 160);
    std::printf("### every elevation x 0.01 (nearly level)\n\n");
    CombinedRun(curves, TerrainTable(data / "地形剖面.pos", 0.01L), 10, 100, 160);

    // One level break at a distance d from the station, AB/2 150, MN/2 10.
    std::printf("### one level break at d from the station (TX = d), AB/2 150, MN/2 10\n\n| d (m) | RA | RB | RAB |\n|---|---|---|---|\n");
    for (const float d : {-300.0f, -160.0f, -150.0f, -140.0f, -100.0f, -90.0f, -80.0f, -70.0f, -60.0f, -40.0f,
                          -20.0f, -10.0f, -5.0f, 0.0f, 5.0f, 10.0f, 20.0f, 40.0f, 60.0f, 70.0f, 80.0f, 90.0f,
                          100.0f, 140.0f, 150.0f, 160.0f, 300.0f}) {
        const TCall c = Vstc(150, 10, OneBreak(d, 0, 0));
        std::printf("| %g | %.4f | %.4f | %.4f |%s\n", double(d), c.RA, c.RB, c.RAB, c.Refused ? " refused" : "");
    }
    std::printf("\n");
}

// ---------------------------------------------------------------------------
// gradient: the sample gradient line and single breaks on its geometry.

struct TGradientRun {
    std::vector<float> Stations, Factors;
    std::vector<ext> Exact, AlongSlope;
    bool Refused = false;
    size_t Breaks = 0;
};

// As the command: terrain positions in metres divided by the station
// spacing DX, the plan's real breaks, every station in parallel.
TGradientRun GradientRun(const TTerrainTable& table, float terrainSpacing, const TGradient& g,
                         const std::vector<float>& stations)
{
    TGradientRun run;
    run.Stations = stations;
    const TTerrainSlopes slopes = CommandSlopes(table, terrainSpacing);
    TGradientGeometry geometry;
    geometry.XA = g.XA;
    geometry.XB = g.XB;
    geometry.MN = g.MN;
    geometry.YA = g.YA;
    geometry.YB = g.YB;
    geometry.YP = g.YP;
    geometry.DX = g.DX;
    const TCorrectionPlan plan = GradientPlan(slopes, geometry, stations.size(), stations);
    run.Breaks = plan.Slopes.X.size();
    const TFactorResult result = ComputeFactors(plan, CorrectionThreads());
    if (result.Failure) {
        run.Refused = true;
        return run;
    }
    run.Factors = result.Factors[0];
    const TBreaks breaks{plan.GradientTX, plan.Slopes.left, plan.Slopes.right};
    run.Exact.resize(stations.size());
    run.AlongSlope.resize(stations.size());
    ParallelFor(stations.size(), [&](size_t i) {
        run.Exact[i] = ExactGrtc(g, stations[i], breaks);
        run.AlongSlope[i] = ExactGrtc(g, stations[i], breaks, true);
    });
    return run;
}

// Breaks of the gradient sweep: every tenth of a point number across AB and
// one AB beyond each electrode, except exactly on A or B (a division by zero).
std::vector<float> SweepBreaks(const TGradient& g)
{
    std::vector<float> tx;
    const double ab = g.XB - g.XA;
    for (long k = std::lround((g.XA - ab) * 10); k <= std::lround((g.XB + ab) * 10); ++k) {
        const float x = static_cast<float>(k / 10.0);
        if (x != g.XA && x != g.XB) tx.push_back(x);
    }
    return tx;
}

// The smallest ratio of a break's distances to a current and a potential
// electrode, as the gradient library forms the distances.
double GradientRatio(const TGradient& g, float XM, float TX)
{
    const double DM = (double(XM) - TX) * g.DX, DN = DM + g.MN;
    const double DA = (double(g.XA) - TX) * g.DX, DB = (double(g.XB) - TX) * g.DX;
    return std::min({Ratio(DA, DM), Ratio(DA, DN), Ratio(DB, DM), Ratio(DB, DN)});
}

void Gradient(const std::filesystem::path& data)
{
    std::printf("## gradient: Data/RECTCL/300.dat with Data/地形剖面.pos\n\n");
    std::vector<float> stations;
    const std::vector<TProfileRow> rows = ProfileRows(data / "RECTCL" / "300.dat");
    for (const TProfileRow& row : rows) stations.push_back(static_cast<float>(row.N));
    const TTerrainTable table = TerrainTable(data / "地形剖面.pos");
    // The geometry dialog's proposal: A 0, B 100, main line = the file's
    // name, 10 m per line, MN = the first MN/2 as typed, 10 m per point.
    TGradient g;
    g.XA = 0;
    g.XB = 100;
    g.MN = rows.empty() ? 20 : rows[0].MN2;
    g.YA = g.YB = g.YP = 300 * 10.0f;

    struct TPair {
        float terrain, station, XA;
    } pairs[] = {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}, {10, 10, 5}};
    std::vector<TGradientRun> runs;
    for (const TPair& p : pairs) {
        TGradient geometry = g;
        geometry.DX = p.station;
        geometry.XA = p.XA;
        runs.push_back(GradientRun(table, p.terrain, geometry, stations));
    }
    std::printf("Factors by station; columns: terrain 每点号代表 / geometry 每点号代表 (A极点号 when not 0), "
                "the library's factor and the exact one.\n\n| station |");
    for (const TPair& p : pairs) {
        if (p.XA != 0)
            std::printf(" %g/%g, A %g | exact |", double(p.terrain), double(p.station), double(p.XA));
        else
            std::printf(" %g/%g | exact |", double(p.terrain), double(p.station));
    }
    std::printf("\n|---|");
    for (size_t i = 0; i < std::size(pairs); ++i) std::printf("---|---|");
    std::printf("\n");
    for (size_t i = 0; i < stations.size(); ++i) {
        std::printf("| %g |", double(stations[i]));
        for (const TGradientRun& run : runs) {
            if (run.Refused)
                std::printf(" refused | |");
            else
                std::printf(" %.4f | %.4Lf (%.4Lf) |", run.Factors[i], run.Exact[i], run.AlongSlope[i]);
        }
        std::printf("\n");
    }
    std::printf("| real breaks |");
    for (const TGradientRun& run : runs) std::printf(" %zu | |", run.Breaks);
    std::printf("\n\n(in brackets: the exact factor with A and B measured along the slope like M and N)\n\n");

    // The same with every elevation x 0.01: the slopes all but vanish and
    // what is left is the series' error, compounded over the breaks.
    {
        const TGradientRun level = GradientRun(TerrainTable(data / "地形剖面.pos", 0.01L), 10, g, stations);
        double lo = INFINITY, hi = -INFINITY, elo = INFINITY, ehi = -INFINITY;
        std::printf("every elevation x 0.01 (10/10):");
        for (size_t i = 0; i < stations.size() && !level.Refused; ++i) {
            lo = std::min(lo, double(level.Factors[i]));
            hi = std::max(hi, double(level.Factors[i]));
            elo = std::min(elo, double(level.Exact[i]));
            ehi = std::max(ehi, double(level.Exact[i]));
            std::printf(" %g: %.4f;", double(stations[i]), level.Factors[i]);
        }
        std::printf("\nrange %.4f-%.4f, exact %.4f-%.4f\n\n", lo, hi, elo, ehi);
    }

    // One break at point 90, near B, on an even incline that bends there by
    // 0.1 degree: the ground from A to the break slopes up towards B by s.
    // The library measures A's distance horizontally and M's along the
    // slope, so AM shrinks in the model by DM (1/cos s - 1).
    std::printf("### one break at point 90 on an incline rising towards B by s (bending there by 0.1 deg)\n\n"
                "| M | s | factor | exact | exact, A along the slope |\n|---|---|---|---|---|\n");
    for (const float M : {10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f, 70.0f})
        for (const float slope : {2.0f, 5.0f, 10.0f, 15.0f, 20.0f}) {
            const TBreaks one = OneBreak(90, -slope, slope + 0.1f);
            const TCall c = Grtc(g, M, one);
            std::printf("| %g | %g | %s | %.4Lf | %.4Lf |\n", double(M), double(slope),
                        c.Refused ? "refused" : std::to_string(c.RAB).c_str(), ExactGrtc(g, M, one),
                        ExactGrtc(g, M, one, true));
        }
    std::printf("\n");

    // One break swept across the line, for M at several places along AB.
    const std::vector<float> breaks = SweepBreaks(g);
    const std::vector<float> places = {1,  2,  3,  4,  5,  10, 15, 20, 25, 30, 35, 40,
                                       45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 96, 97};
    struct TBend {
        float TA1, TA2;
        const char* name;
    } bends[] = {{0, 0, "level"}, {0, 2, "2 deg"}, {0, -2, "-2 deg"}, {2, 0, "2 deg left"}, {-2, 0, "-2 deg left"},
                 {0, 10, "10 deg"}, {0, -10, "-10 deg"}, {10, 0, "10 deg left"}, {-10, 0, "-10 deg left"}};
    for (const TBend& bend : bends) {
        std::printf("### one %s bend swept across the line (A 0, B 100, 10 m per point, MN %g m)\n\n"
                    "| M | factors | exact factors | largest error %% | error %% with r >= 1.5 | with r >= 2 | refused | worst break |\n"
                    "|---|---|---|---|---|---|---|---|\n",
                    bend.name, double(g.MN));
        struct TPlace {
            double lo = INFINITY, hi = -INFINITY, elo = INFINITY, ehi = -INFINITY, worst = 0, worst15 = 0, worst2 = 0;
            float worstAt = 0;
            size_t refused = 0;
        };
        std::vector<TPlace> result(places.size());
        ParallelFor(places.size(), [&](size_t p) {
            TPlace& r = result[p];
            for (const float tx : breaks) {
                const TBreaks one = OneBreak(tx, bend.TA1, bend.TA2);
                const TCall c = Grtc(g, places[p], one);
                if (c.Refused) {
                    ++r.refused;
                    continue;
                }
                const double exact = bend.TA1 == 0 && bend.TA2 == 0 ? 1.0 : double(ExactGrtc(g, places[p], one));
                const double error = std::fabs(c.RAB / exact - 1) * 100;
                r.lo = std::min(r.lo, double(c.RAB));
                r.hi = std::max(r.hi, double(c.RAB));
                r.elo = std::min(r.elo, exact);
                r.ehi = std::max(r.ehi, exact);
                if (error > r.worst) {
                    r.worst = error;
                    r.worstAt = tx;
                }
                const double ratio = GradientRatio(g, places[p], tx);
                if (ratio >= 1.5) r.worst15 = std::max(r.worst15, error);
                if (ratio >= 2) r.worst2 = std::max(r.worst2, error);
            }
        });
        for (size_t p = 0; p < places.size(); ++p) {
            const TPlace& r = result[p];
            std::printf("| %g | %.4f-%.4f | %.4f-%.4f | %.2f | %.2f | %.2f | %zu | %g |\n", double(places[p]), r.lo,
                        r.hi, r.elo, r.ehi, r.worst, r.worst15, r.worst2, r.refused, double(r.worstAt));
        }
        std::printf("\n");
    }
}

// The factor of each break alone at one station (GRTC with that break only)
// and the running product the library forms, against the exact values.
void GradientBreaks(const std::filesystem::path& data, float station)
{
    const TTerrainTable table = TerrainTable(data / "地形剖面.pos");
    TGradient g;
    g.MN = 20;
    g.YA = g.YB = g.YP = 3000;
    const TTerrainSlopes slopes = RealBreaks(CommandSlopes(table, 10));
    const std::vector<float> tx = BreaksInPointNumbers(slopes, g.DX);
    std::printf("### station %g, break by break (10/10)\n\n| TX | TA1 | TA2 | r | F | exact F | product | exact product |\n|---|---|---|---|---|---|---|---|\n", double(station));
    ext product = 1, exact = 1;
    for (size_t j = 0; j < tx.size(); ++j) {
        const TBreaks one = OneBreak(tx[j], slopes.left[j], slopes.right[j]);
        const TCall c = Grtc(g, station, one);
        const ext e = ExactGrtc(g, station, one);
        product *= c.RAB;
        exact *= e;
        if (j >= 1) {
            product /= std::cos(ext(Radians(slopes.left[j])));
            exact /= std::cos(ext(Radians(slopes.left[j])));
        }
        std::printf("| %g | %.3f | %.3f | %.3f | %.4f | %.4Lf | %.4Lf | %.4Lf |\n", double(tx[j]), double(slopes.left[j]),
                    double(slopes.right[j]), GradientRatio(g, station, tx[j]), c.RAB, e, product, exact);
    }
    std::printf("\n");
}

// The gradient table of the notes: XA 150, XB 330, 10 m a point number,
// measured line on the main line, M every point number from 152 to 325, one
// level break every half point number within AB of M.
void GradientTable()
{
    std::printf("## gradient table: one level break, AB 1800 m\n\n| r | MN 10 m | MN 20 m | MN 50 m |\n|---|---|---|---|\n");
    std::vector<TGroupStats> byMN;
    for (const float MN : {10.0f, 20.0f, 50.0f}) {
        TGradient g;
        g.XA = 150;
        g.XB = 330;
        g.MN = MN;
        std::vector<TGroupStats> parts(325 - 152 + 1);
        ParallelFor(parts.size(), [&](size_t p) {
            const float XM = static_cast<float>(152 + p);
            for (int k = -360; k <= 360; ++k) {
                const float TX = XM + k / 2.0f;
                // A break on A or B divides by zero whatever the ground.
                if (TX == g.XA || TX == g.XB) continue;
                const TCall c = Grtc(g, XM, OneBreak(TX, 0, 0));
                parts[p].Add(GroupOf(GradientRatio(g, XM, TX)), c.Refused, Percent(c.RAB), TX);
            }
        });
        TGroupStats all;
        for (const TGroupStats& part : parts) all.Merge(part);
        byMN.push_back(all);
    }
    for (size_t g = 0; g < Groups; ++g)
        std::printf("| %s | %s | %s | %s |\n", GroupName(g), Cell(byMN[0], g).c_str(), Cell(byMN[1], g).c_str(),
                    Cell(byMN[2], g).c_str());
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::set<std::string> sections;
    std::filesystem::path data = std::filesystem::path(argv[0]).parent_path() / ".." / "Data";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            data = argv[++i];
        else
            sections.insert(argv[i]);
    }
    const auto run = [&](const char* name) { return sections.empty() || sections.count(name) > 0; };
    if (run("kernel")) Kernel();
    if (run("small")) Small();
    if (run("small") || run("notbelow")) NotBelow();
    if (run("sounding")) Sounding();
    if (run("combined")) Combined(data);
    if (run("gradient")) Gradient(data);
    if (run("gradient")) GradientTable();
    if (run("breaks")) {
        GradientBreaks(data, 20);
        GradientBreaks(data, 50);
    }
    return 0;
}
