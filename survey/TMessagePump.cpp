#include "TMessagePump.h"

#include "platform/Interaction.h"

TMessagePump::TClock::time_point (*TMessagePump::Now)() = &TMessagePump::TClock::now;

TMessagePump::TMessagePump() : last(Now()) {}

bool TMessagePump::Pump()
{
    if (ran && Now() - last < Interval) return false;
    Run();
    return true;
}

bool TMessagePump::PumpIfDue()
{
    if (Now() - last < Interval) return false;
    Run();
    return true;
}

void TMessagePump::Run()
{
    ran = true;
    ProcessMessages();
    // Counted from the end of the run, so that however long the window
    // takes over its messages, the load gets Interval of its own in between.
    last = Now();
}
