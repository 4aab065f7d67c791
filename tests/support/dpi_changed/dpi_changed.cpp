// Tells a window that it is now on a monitor of another scale, as the system does when it is
// moved there (which one monitor cannot show): sends WM_DPICHANGED with the DPI and the window
// rectangle suggested for it. Usage: dpi_changed CLASS DPI LEFT TOP RIGHT BOTTOM. Exit code 0 when
// the window took the message, 1 when there is no such window or it did not answer, 2 for a
// wrong command line.
#include <windows.h>

#include <cstdlib>

namespace {
constexpr UINT kWmDpiChanged = 0x02E0;

// The rectangle travels by address. Whether the window system copies it to the receiver or not
// (it copies only the messages it knows), it is found at one address, written in both processes.
RECT* SharedRect(HANDLE target, const RECT& rect) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        // High in the window's process, where this small one has nothing yet.
        void* there = VirtualAllocEx(target, nullptr, sizeof rect, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN,
                                     PAGE_READWRITE);
        if (!there) return nullptr;
        void* here = VirtualAlloc(there, sizeof rect, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (here == there) {
            *static_cast<RECT*>(here) = rect;
            SIZE_T written = 0;
            if (!WriteProcessMemory(target, there, &rect, sizeof rect, &written) || written != sizeof rect) return nullptr;
            return static_cast<RECT*>(here);
        }
        // Taken here: that one stays reserved there, so that the next try gets another.
    }
    return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) return 2;
    const int dpi = std::atoi(argv[2]);
    const RECT rect{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
    HWND window = FindWindowA(argv[1], nullptr);
    if (!window || dpi <= 0) return 1;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    RECT* shared = process ? SharedRect(process, rect) : nullptr;
    if (!shared) return 1;
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, kWmDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(shared),
                               SMTO_ABORTIFHUNG, 5000, &result)
               ? 0
               : 1;
}
