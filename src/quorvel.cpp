// Program entry of quorvel.exe. Declared by hand so that no system header is needed here.
#include "app/Program.h"

extern "C" int __stdcall WinMain(void*, void*, char*, int) { return RunQuorvel(); }
