#pragma once

// The clock of the load's message pump, replaced for as long as it lives by
// one that never moves: no interval ever passes, so the window's messages run
// only where a reader runs them at once (the first rejected row of a table,
// a collection whose reading stops), however long the machine takes over
// the file.

#include "PumpClock.h"

class TStoppedClock : public TPumpClock {
public:
    TStoppedClock() : TPumpClock(&Stopped) {}

private:
    static TMessagePump::TClock::time_point Stopped() { return {}; }
};
