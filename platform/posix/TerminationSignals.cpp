#include "platform/TerminationSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr char kSignalByte = 1;
constexpr char kStopByte = 0;
constexpr int kWaitForEver = -1;

int signalPipe[2] = {-1, -1};
std::thread signalWatch;
// Lock-free, so the signal handler may set it.
std::atomic<bool> endingBySignal{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onTerminationSignal(int)
{
    endingBySignal.store(true);
    const int savedErrno = errno;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &kSignalByte, 1);
    errno = savedErrno;
}

void setTerminationHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

// The next byte from the signal pipe, or -1 when none came within `timeoutMs`.
int readSignalByte(int timeoutMs)
{
    pollfd ready = {signalPipe[0], POLLIN, 0};
    int count = 0;
    do
        count = ::poll(&ready, 1, timeoutMs);
    while (count < 0 && errno == EINTR);
    char byte = kStopByte;
    if (count <= 0 || ::read(signalPipe[0], &byte, 1) != 1)
        return -1;
    return byte;
}

} // namespace

// The handler only writes a byte to a socket pair; a thread of its own reads it, so the
// grace time runs out even while the GUI thread waits in a box.
void watchTerminationSignals(QObject *context, int graceMs, std::function<void()> close,
                             std::function<void()> endNow)
{
    if (signalWatch.joinable() || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    signalWatch = std::thread([context, graceMs, close = std::move(close), endNow = std::move(endNow)] {
        if (readSignalByte(kWaitForEver) != kSignalByte)
            return;
        QMetaObject::invokeMethod(context, close, Qt::QueuedConnection);
        if (readSignalByte(graceMs) != kStopByte)
            endNow();
    });
    setTerminationHandler(onTerminationSignal);
}

void stopWatchingTerminationSignals()
{
    if (!signalWatch.joinable())
        return;
    // The run is ending as a signal would end it; one now must not cut that short.
    setTerminationHandler(SIG_IGN);
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &kStopByte, 1);
    signalWatch.join();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

bool isEndingBySignal()
{
    return endingBySignal.load();
}
