#pragma once

// Puts a clock of the test's own under the load's message pump for as long
// as it lives, and gives the previous one back after: a test that counts the
// runs of the window's messages, or acts inside them, decides when they are
// due instead of the machine's speed. See TStoppedClock and TLateClock.

#include "survey/TMessagePump.h"

class TPumpClock {
public:
    explicit TPumpClock(TMessagePump::TClock::time_point (*now)()) : previous(TMessagePump::Now)
    {
        TMessagePump::Now = now;
    }
    ~TPumpClock() { TMessagePump::Now = previous; }
    TPumpClock(const TPumpClock&) = delete;
    TPumpClock& operator=(const TPumpClock&) = delete;

private:
    TMessagePump::TClock::time_point (*previous)();
};
