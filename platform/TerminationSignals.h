#pragma once

#include <QObject>

#include <functional>

// Watches SIGTERM, SIGINT and SIGHUP where the system has them. The first signal runs
// `close` from the event loop of `context`'s thread; `endNow` runs on a thread of the
// watch's own at a second signal, or when stopWatchingTerminationSignals() has not come
// within `graceMs` of the first, whatever the GUI thread is doing. Elsewhere nothing is
// watched.
void watchTerminationSignals(QObject *context, int graceMs, std::function<void()> close,
                             std::function<void()> endNow);

// Ends the watch, from then on ignoring the signals, as the process is ending anyway; a
// run that ends this way before the grace time is over does not run `endNow`.
void stopWatchingTerminationSignals();

// True once a termination signal has come.
bool isEndingBySignal();
