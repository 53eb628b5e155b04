// Off Unix, Qt keeps its runtime files where the system says.
#include "platform/QtRuntimeFolder.h"

void NoteQtRuntimeFolder()
{
}

void RemoveQtRuntimeFolder()
{
}
