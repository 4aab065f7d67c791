// A private folder for temporary copies of other programs' files.
#pragma once
#include <string>

namespace platform {

// Makes a new, empty folder under the system's folder for temporary files, readable by the
// current user only where the system allows. Returns its path without a trailing separator,
// or "" when no folder could be made.
std::string MakeTempFolder();
// Removes every file directly in 'path', then the folder itself. Subfolders are not expected.
void RemoveTempFolder(const std::string& path);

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
