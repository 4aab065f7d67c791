// quorvel-dump: prints the bookmark menu tree that the tray menu would hold (see Dump.h).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "Dump.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    // Captions and hints are written exactly as stored: no LF becomes CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string err;
    const int status = quorveldump::Run(
        args, [](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), stdout); }, err);
    std::fwrite(err.data(), 1, err.size(), stderr);
    return std::fflush(stdout) == 0 ? status : 1;
}
