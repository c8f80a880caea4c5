/*
 * Computes every factor of a correction plan on worker threads before any value is divided. Each
 * worker claims the next job index from a shared atomic counter and runs the library call into
 * that job's slots of the per-record factor arrays, which are filled with 1 beforehand. It then
 * checks the raised floating-point flag and each factor. A failure or a cancel sets stop, so
 * workers leave after their current job, and the last one to leave wakes WaitFor. Result joins the
 * workers and hands out either the factors or the failure.
 */
#include "TFactorRun.h"

#include "terrain/terrain.h"

#include <algorithm>
#include <cmath>

namespace {

// A factor divides a reading, so a zero, negative, infinite or NaN factor is refused.
bool GoodFactor(float factor) { return std::isfinite(factor) && factor > 0; }

// One library call for readings first .. first + count - 1 of the job's
// record (a subrange of the job, so that a failing sounding call can be
// repeated spacing by spacing); the factors go to out.
void Call(const TCorrectionPlan& plan, const TFactorJob& job, size_t first, size_t count, float* out)
{
    const TTerrainSlopes& slopes = plan.Slopes;
    const int nt = slopes.Count();
    if (job.Kind == TFactorKind::Gradient) {
        const TGradientGeometry& g = plan.Gradient;
        const float XM = static_cast<float>(job.Centre);
        // A and B lie on one main line: YA and YB are the same value.
        GRTC(&g.XA, &g.XB, &g.MN, &g.YA, &g.YB, &XM, &g.YP, &g.DX, plan.GradientTX.data(), slopes.left.data(),
             slopes.right.data(), &nt, out);
        return;
    }
    const std::vector<float> tx = BreaksFromReading(slopes, job.Centre);
    const int ns = static_cast<int>(count);
    std::vector<float> ra(count), rb(count), rab(count);
    VSTC(plan.AB2[job.Record].data() + first, plan.MN2[job.Record].data() + first, &ns, tx.data(),
         slopes.left.data(), slopes.right.data(), &nt, ra.data(), rb.data(), rab.data());
    const std::vector<float>& chosen = job.Kind == TFactorKind::RA ? ra : job.Kind == TFactorKind::RB ? rb : rab;
    std::copy(chosen.begin(), chosen.end(), out);
}

} // namespace

TFactorRun::TFactorRun(const TCorrectionPlan& plan, unsigned threads) : plan(plan)
{
    factors.reserve(plan.RecordCount());
    for (size_t r = 0; r < plan.RecordCount(); ++r) factors.emplace_back(plan.Readings[r], 1.0f);
    // At least one worker and never more than Total(), itself taken as at least 1: threads 8 with
    // Total() 3 gives 3 workers, and threads 0 gives 1.
    const unsigned count = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(1, Total()))));
    running = count;
    workers.reserve(count);
    for (unsigned t = 0; t < count; ++t) workers.emplace_back([this] { Work(); });
}

TFactorRun::~TFactorRun()
{
    // Stopping before joining means a run destroyed midway does not wait for the remaining jobs.
    Cancel();
    for (std::thread& worker : workers)
        if (worker.joinable()) worker.join();
}

void TFactorRun::Work()
{
    while (!stop.load()) {
        const size_t index = next.fetch_add(1);
        if (index >= plan.Jobs.size()) break;
        const TFactorJob& job = plan.Jobs[index];
        float* const out = factors[job.Record].data() + job.First;
        // Floating-point flags are per thread; clearing them first keeps a fault left by this
        // thread's previous job from being blamed on this one.
        ClearFaults();
        Call(plan, job, job.First, job.Count, out);
        TFault fault = RaisedFault();
        if (fault != TFault::None) {
            Fail(index, Locate(job, fault));
        } else {
            for (size_t i = 0; i < job.Count; ++i)
                if (!GoodFactor(out[i])) {
                    Fail(index, {TFault::BadFactor, job.Record, job.First + i, out[i]});
                    break;
                }
        }
        done.fetch_add(1);
    }
    std::lock_guard lock(mutex);
    // Decremented under the mutex that WaitFor's predicate reads, so the wake-up cannot be missed.
    if (--running == 0) finished.notify_all();
}

TCorrectionFailure TFactorRun::Locate(const TFactorJob& job, TFault fault)
{
    // A multi-spacing job is repeated one spacing at a time to name the first reading that raises
    // a fault on its own; if none does, the job's first reading is named with factor 0.
    if (job.Count > 1) {
        float factor = 0;
        for (size_t i = 0; i < job.Count; ++i) {
            ClearFaults();
            Call(plan, job, job.First + i, 1, &factor);
            const TFault single = RaisedFault();
            if (single != TFault::None) return {single, job.Record, job.First + i, factor};
        }
    }
    return {fault, job.Record, job.First, 0};
}

void TFactorRun::Fail(size_t jobIndex, const TCorrectionFailure& found)
{
    std::lock_guard lock(mutex);
    // Keeps the failure with the lowest job index among those found, whatever order the threads
    // report them in.
    if (!failure || jobIndex < failedJob) {
        failure = found;
        failedJob = jobIndex;
    }
    stop.store(true);
}

bool TFactorRun::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex);
    return finished.wait_for(lock, timeout, [this] { return running == 0; });
}

void TFactorRun::Cancel()
{
    cancelled.store(true);
    stop.store(true);
}

TFactorResult TFactorRun::Result()
{
    for (std::thread& worker : workers)
        if (worker.joinable()) worker.join();
    TFactorResult result;
    // A failure outranks a cancel; the factors are handed out only when neither happened.
    if (failure) {
        result.Failure = failure;
    } else if (cancelled.load()) {
        result.Failure = TCorrectionFailure{TFault::Cancelled, 0, 0, 0};
    } else {
        result.Factors = std::move(factors);
    }
    return result;
}

TFactorResult ComputeFactors(const TCorrectionPlan& plan, unsigned threads)
{
    TFactorRun run(plan, threads);
    return run.Result();
}

unsigned CorrectionThreads() { return std::max(1u, std::thread::hardware_concurrency()); }
