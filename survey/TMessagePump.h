#pragma once

// Lets pending window messages run in the middle of a load, where the
// readers' rules call for it (after a rejected row), but not more often than
// the window needs: the first call always runs, later ones only once
// Interval has passed since the last run ended. A file of many rejected
// rows then costs no more in painting and input than one the window takes
// its time over, and the window stays as responsive as the rule intends.

#include <chrono>

class TMessagePump {
public:
    static constexpr std::chrono::milliseconds Interval{30};

    // True when the messages were processed, and other commands may have run.
    bool Pump();

private:
    std::chrono::steady_clock::time_point last{};
    bool ran = false;
};
