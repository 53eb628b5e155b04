#include "support/TestLog.h"

std::vector<QString> &ErrorBoxLog()
{
    static std::vector<QString> log;
    return log;
}
