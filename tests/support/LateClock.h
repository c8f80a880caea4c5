#pragma once

// The clock of the load's message pump, replaced for as long as it lives by
// one that an hour passes on at every look: a pump is due at every look the
// reader takes, so a test counts the looks without timing anything.

#include "PumpClock.h"

class TLateClock : public TPumpClock {
public:
    TLateClock() : TPumpClock(&Late) {}

private:
    static TMessagePump::TClock::time_point Late()
    {
        static TMessagePump::TClock::time_point now;
        now += std::chrono::hours(1);
        return now;
    }
};
