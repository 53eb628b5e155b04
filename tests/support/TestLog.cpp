/*
 * Keeps one list for the whole process, created on first use.
 */
#include "support/TestLog.h"

std::vector<QString> &errorBoxLog()
{
    static std::vector<QString> log;
    return log;
}
