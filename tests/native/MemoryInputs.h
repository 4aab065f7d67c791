// A machine held in memory for the readers: its files and folders, the registry's answers, the
// Windows directory and the metrics, each as given; nothing of the real machine is read, but
// for the private copies of a store, which SQLite opens as files of this machine.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bookmarks/ReadInputs.h"

class TMemoryInputs : public TReadInputs {
public:
    // The file 'path' with 'content', and the folders above it; again: written anew.
    void AddFile(const std::string& path, std::string content);
    // The folder 'path' and the folders above it.
    void AddFolder(const std::string& path);

    std::map<std::string, std::string> ShellFolders;  // by name: "Favorites", "AppData", ...
    std::string Navigator;                             // Navigator's file, as its registry entry names it
    std::optional<std::vector<TUser>> Users;           // none: no list of Communicator users
    std::string Windows;                               // the Windows directory
    int MenuRow = 0, ScreenHeight = 0;                 // the metrics; 0: no overflow rule

    std::string ShellFolder(const std::string& name) const override;
    std::string NavigatorFile() const override { return Navigator; }
    bool CommunicatorUsers(std::vector<TUser>& users) const override;
    std::string WindowsDirectory() const override { return Windows; }
    int MenuRowHeight() const override { return MenuRow; }
    int FullScreenClientHeight() const override { return ScreenHeight; }
    bool FileExists(const std::string& path) const override { return FFiles.count(path) > 0; }
    bool DirectoryExists(const std::string& path) const override { return FFolders.count(path) > 0; }
    bool ReadWholeFile(const std::string& path, std::string& text) const override;
    std::vector<platform::DirEntry> ListFolder(const std::string& folder) const override;
    std::string ProfileValue(const std::string& file, const std::string& section, const std::string& key,
                             const std::string& def) const override;
    platform::FileStamp StampOf(const std::string& path) const override;
    std::unique_ptr<TInputStream> OpenFile(const std::string& path) const override;
    bool CopyFile(const std::string& from, const std::string& to, const std::function<bool()>& goOn) const override;

private:
    struct TFile {
        std::string content;
        std::uint64_t written;  // the how-manieth write of this machine
    };
    std::map<std::string, TFile> FFiles;
    std::set<std::string> FFolders;
    std::uint64_t FWrites = 0;
};
