#pragma once

#include <QByteArray>
#include <QString>

// A save that another thread may cut off by ending the process (the watchdog of a
// termination signal). The ending learns from this record whether a save was running,
// and which sibling file it was writing, so that it reports the save and leaves nothing
// half-made behind.

// Marks a save as running while the object lives; `failure` is what reports it cut off.
class RunningSave
{
public:
    explicit RunningSave(const QString &failure);
    ~RunningSave();
    RunningSave(const RunningSave &) = delete;
    RunningSave &operator=(const RunningSave &) = delete;
};

// A step of the save that an ending comes wholly before or after: making the sibling file,
// or renaming it over the file or removing it.
class SiblingStep
{
public:
    SiblingStep();
    ~SiblingStep();
    SiblingStep(const SiblingStep &) = delete;
    SiblingStep &operator=(const SiblingStep &) = delete;

    // The sibling file now being written, which an ending removes.
    void made(const QByteArray &nativePath);
    // The sibling is gone: renamed over the file when `saved`, which ends the save, or removed.
    void gone(bool saved);
};

// For the end of the process, on any thread but in a signal handler: removes the sibling
// file of the save running now and returns what reports that save (empty when none runs).
// The save can take no further step, so the process must end right after.
QString abandonRunningSave();
