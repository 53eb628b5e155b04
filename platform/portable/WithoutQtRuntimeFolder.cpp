// A build without POSIX leaves Qt's runtime files where Qt puts them.
#include "platform/QtRuntimeFolder.h"

void noteQtRuntimeFolder()
{
}

void removeQtRuntimeFolder()
{
}
