#include "platform/RunningSave.h"

#include <cstdio>
#include <mutex>

namespace {

struct SaveRecord {
    std::mutex steps;
    QString failure;
    QByteArray sibling;
};

SaveRecord &record()
{
    static SaveRecord record;
    return record;
}

} // namespace

RunningSave::RunningSave(const QString &failure)
{
    const std::lock_guard<std::mutex> hold(record().steps);
    record().failure = failure;
}

RunningSave::~RunningSave()
{
    const std::lock_guard<std::mutex> hold(record().steps);
    record().failure.clear();
}

SiblingStep::SiblingStep()
{
    record().steps.lock();
}

SiblingStep::~SiblingStep()
{
    record().steps.unlock();
}

void SiblingStep::made(const QByteArray &nativePath)
{
    record().sibling = nativePath;
}

void SiblingStep::gone(bool saved)
{
    record().sibling.clear();
    if (saved)
        record().failure.clear();
}

QString abandonRunningSave()
{
    // Never unlocked: a save step waiting for it would only start what the ending cuts off.
    record().steps.lock();
    if (!record().sibling.isEmpty())
        std::remove(record().sibling.constData()); // the C library's unlink, for a file
    return record().failure;
}
