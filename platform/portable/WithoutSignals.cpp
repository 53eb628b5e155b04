// Where the system has no POSIX signals, the run ends only through its windows.
#include "platform/TerminationSignals.h"

void WatchTerminationSignals(QObject *, int, std::function<void()>, std::function<void()>)
{
}

void StopWatchingTerminationSignals()
{
}

bool EndingBySignal()
{
    return false;
}
