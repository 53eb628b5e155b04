// Where the system has no POSIX signals, the run ends only through its windows.
#include "platform/TerminationSignals.h"

void watchTerminationSignals(QObject *, int, std::function<void()>, std::function<void()>)
{
}

void stopWatchingTerminationSignals()
{
}

bool isEndingBySignal()
{
    return false;
}
