// Program entry of quorvel.exe. Declared by hand so that no system header is needed here.
#include "app/Program.h"
#include "platform/tempfolder.h"

extern "C" int __stdcall WinMain(void*, void*, char*, int) {
    // Copies of browser stores that an earlier run could not remove (ended by the system).
    platform::RemoveStaleTempFolders();
    return RunQuorvel();
}
