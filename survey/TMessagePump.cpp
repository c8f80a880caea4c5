#include "TMessagePump.h"

#include "platform/Interaction.h"

bool TMessagePump::Pump()
{
    if (ran && std::chrono::steady_clock::now() - last < Interval) return false;
    ran = true;
    ProcessMessages();
    // Counted from the end of the run, so that however long the window
    // takes over its messages, the load gets Interval of its own in between.
    last = std::chrono::steady_clock::now();
    return true;
}
