#pragma once

// Computes the factors of a correction plan on several threads. The
// libraries are reentrant and the IEEE flags belong to each thread, so every
// worker clears and tests its own flags around each call. The jobs are
// independent, so a run on any number of threads gives the same factors bit
// for bit, and the failure it reports is always that of the first failing
// job in plan order.

#include "TCorrectionPlan.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Where a run failed: the record, the reading within it, and the factor the
// library gave when the flags were clean but the factor was not finite and
// positive.
struct TCorrectionFailure {
    TFault Fault = TFault::None;
    size_t Record = 0;
    size_t Reading = 0;
    float Factor = 0;
};

struct TFactorResult {
    // Per record of the plan, one factor per reading (1 where no job ran).
    std::vector<std::vector<float>> Factors;
    std::optional<TCorrectionFailure> Failure;
};

class TFactorRun {
public:
    // Starts the workers at once; the plan must outlive the run.
    TFactorRun(const TCorrectionPlan& plan, unsigned threads);
    // Cancels and waits for the workers.
    ~TFactorRun();
    TFactorRun(const TFactorRun&) = delete;
    TFactorRun& operator=(const TFactorRun&) = delete;

    size_t Total() const { return plan.Jobs.size(); }
    size_t Done() const { return done.load(); }
    // True once every worker has ended, waiting at most timeout for it.
    bool WaitFor(std::chrono::milliseconds timeout);
    // Workers finish the call they are in and take no further job.
    void Cancel();
    // Waits for the workers. A cancelled run reports TFault::Cancelled (or
    // the failure it met first) and no factors, even if every job was done.
    TFactorResult Result();

private:
    void Work();
    // The failing reading of a sounding call, found spacing by spacing.
    TCorrectionFailure Locate(const TFactorJob& job, TFault fault);
    void Fail(size_t jobIndex, const TCorrectionFailure& failure);

    const TCorrectionPlan& plan;
    std::vector<std::vector<float>> factors;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> cancelled{false};

    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = 0;
    size_t failedJob = 0;
    std::optional<TCorrectionFailure> failure;

    std::vector<std::thread> workers;
};

// Every factor of the plan on the given number of threads (at least one).
TFactorResult ComputeFactors(const TCorrectionPlan& plan, unsigned threads);

// The number of threads a correction uses: one per core.
unsigned CorrectionThreads();
