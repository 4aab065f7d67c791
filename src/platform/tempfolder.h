// A private folder for temporary copies of other programs' files.
#pragma once
#include <string>

namespace platform {

// Makes a new, empty folder under the system's folder for temporary files, readable by the
// current user only where the system allows. It is named "quorvel-<process>-<start>-<n>": this
// process's id, the time it started (16 hex digits, in the system's own units) and a part that
// tells it from this process's others, so that a later start can tell whether the process that
// made it still runs. Returns its path without a trailing separator, or "" when no folder could
// be made.
std::string MakeTempFolder();
// Removes every file directly in 'path', then the folder itself. Subfolders are not expected.
void RemoveTempFolder(const std::string& path);
// Removes, as RemoveTempFolder does, each folder of the temporary files' folder named as
// MakeTempFolder names them whose process no longer runs (a process id given again to another
// process comes with another start): copies left by a process the system ended. Never one whose
// process runs or cannot be told, nor anything named otherwise, nor a link.
void RemoveStaleTempFolders();

// Owns one such folder for a scope: made by the constructor, removed by the destructor, on
// every path out of the scope.
class TempFolder {
public:
    TempFolder() : FPath(MakeTempFolder()) {}
    ~TempFolder() {
        if (!FPath.empty()) RemoveTempFolder(FPath);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

}  // namespace platform
