#include "platform/RunningSave.h"

#include <cstdio>
#include <mutex>

namespace {

struct SaveRecord {
    std::mutex steps;
    QString failure;
    QByteArray sibling;
};

SaveRecord &Record()
{
    static SaveRecord record;
    return record;
}

} // namespace

RunningSave::RunningSave(const QString &failure)
{
    const std::lock_guard<std::mutex> hold(Record().steps);
    Record().failure = failure;
}

RunningSave::~RunningSave()
{
    const std::lock_guard<std::mutex> hold(Record().steps);
    Record().failure.clear();
}

SiblingStep::SiblingStep()
{
    Record().steps.lock();
}

SiblingStep::~SiblingStep()
{
    Record().steps.unlock();
}

void SiblingStep::Made(const QByteArray &nativePath)
{
    Record().sibling = nativePath;
}

void SiblingStep::Gone(bool saved)
{
    Record().sibling.clear();
    if (saved)
        Record().failure.clear();
}

QString AbandonRunningSave()
{
    // Never unlocked: a save step waiting for it would only start what the ending cuts off.
    Record().steps.lock();
    if (!Record().sibling.isEmpty())
        std::remove(Record().sibling.constData()); // the C library's unlink, for a file
    return Record().failure;
}
