#pragma once

// Lets pending window messages run in the middle of a load, so that the
// window repaints, and input meant for it is taken off the queue, while a
// large file is read.
//
// Two occasions: after a rejected row, where the readers' rules call for it,
// the first call runs at once; and while the file is taken in, chunk by
// chunk whatever its lines hold, a run is due once Interval has passed since
// the last run, or since the load began. Both count from the last run, so
// the messages run at a steady pace however the file mixes clean and
// rejected rows, and a file of many rejected rows costs no more in painting
// than one the window takes its time over.

#include <chrono>

class TMessagePump {
public:
    using TClock = std::chrono::steady_clock;
    // Well below the quarter of a second after which a window that does not
    // repaint looks hung, and long enough that the runs cost nothing a load
    // would notice.
    static constexpr std::chrono::milliseconds Interval{30};

    TMessagePump();

    // After a rejected row. True when the messages were processed, and other
    // work may have run.
    bool Pump();
    // While the file is read: runs only once Interval has passed.
    bool PumpIfDue();

    // Where the pump reads the time; a test puts a clock of its own here to
    // tell the pump how long the reading took.
    static TClock::time_point (*Now)();

private:
    void Run();

    TClock::time_point last;
    bool ran = false;
};
