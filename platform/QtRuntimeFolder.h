#pragma once

// Where XDG_RUNTIME_DIR is unset, Qt makes a folder runtime-<user> in the temporary
// folder whenever it looks for its runtime files, and leaves it there. Call
// noteQtRuntimeFolder() before the application object is made; removeQtRuntimeFolder()
// then removes that folder if this run made it and it is still empty. Safe to call from
// any thread.
void noteQtRuntimeFolder();
void removeQtRuntimeFolder();
