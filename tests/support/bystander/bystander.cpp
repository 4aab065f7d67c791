// Another process for tests: it acts on files the way a browser does while a test holds them
// open, or leaves a private temporary folder behind when it ends. It runs its commands in order
// and stops at the first that fails: exit code 0 when all succeeded, else the system's error
// code of the one that failed (2 for a command line it does not understand).
//   move <from> <to>       MoveFileExA, replacing <to>
//   replace <file> <with>  ReplaceFileA: <with> takes the place of <file>
//   delete <file>          DeleteFileA
//   maketemp               platform::MakeTempFolder, left behind
//   lock <file>            opens <file> sharing nothing, held until the process ends
//   until <file>           waits until <file> exists, so that a test decides when it ends
#include <windows.h>

#include <string>

#include "platform/tempfolder.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc;) {
        const std::string op = argv[i];
        const int left = argc - i - 1;
        BOOL done = FALSE;
        if (op == "move" && left >= 2) {
            done = MoveFileExA(argv[i + 1], argv[i + 2], MOVEFILE_REPLACE_EXISTING);
            i += 3;
        } else if (op == "replace" && left >= 2) {
            done = ReplaceFileA(argv[i + 1], argv[i + 2], nullptr, 0, nullptr, nullptr);
            i += 3;
        } else if (op == "delete" && left >= 1) {
            done = DeleteFileA(argv[i + 1]);
            i += 2;
        } else if (op == "lock" && left >= 1) {
            // Never closed: the system lets go of it when the process ends.
            done = CreateFileA(argv[i + 1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr) !=
                   INVALID_HANDLE_VALUE;
            i += 2;
        } else if (op == "maketemp") {
            done = !platform::MakeTempFolder().empty();
            i += 1;
        } else if (op == "until" && left >= 1) {
            while (GetFileAttributesA(argv[i + 1]) == INVALID_FILE_ATTRIBUTES) Sleep(10);
            done = TRUE;
            i += 2;
        } else {
            return 2;
        }
        if (!done) {
            const DWORD error = GetLastError();
            return error != 0 ? static_cast<int>(error) : 1;
        }
    }
    return 0;
}
