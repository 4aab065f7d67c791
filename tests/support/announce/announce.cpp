// Tells every top-level window that a system setting changed, as the system's settings do after
// writing one: broadcasts WM_SETTINGCHANGE with the area named on the command line (for example
// "ImmersiveColorSet"). Exit code 0 when the broadcast went out, 1 when it did not, 2 for a wrong
// command line.
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(argv[1]),
                               SMTO_ABORTIFHUNG, 5000, &result)
               ? 0
               : 1;
}
