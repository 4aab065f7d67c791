// Inputs given by the caller where it has them, the machine's answers elsewhere: for reading
// a machine laid out in a test's or a benchmark's own folders.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bookmarks/ReadInputs.h"

class TGivenInputs : public TReadInputs {
public:
    std::map<std::string, std::string> ShellFolders;  // by name: "Favorites", "AppData", ...
    std::optional<std::string> Navigator;
    std::optional<std::vector<TUser>> Users;
    std::optional<std::string> Windows;
    std::optional<int> MenuRow, ScreenHeight;

    std::string ShellFolder(const std::string& name) const override {
        auto it = ShellFolders.find(name);
        return it != ShellFolders.end() ? it->second : TReadInputs::ShellFolder(name);
    }
    std::string NavigatorFile() const override { return Navigator ? *Navigator : TReadInputs::NavigatorFile(); }
    bool CommunicatorUsers(std::vector<TUser>& users) const override {
        if (!Users) return TReadInputs::CommunicatorUsers(users);
        users = *Users;
        return true;
    }
    std::string WindowsDirectory() const override { return Windows ? *Windows : TReadInputs::WindowsDirectory(); }
    int MenuRowHeight() const override { return MenuRow ? *MenuRow : TReadInputs::MenuRowHeight(); }
    int FullScreenClientHeight() const override {
        return ScreenHeight ? *ScreenHeight : TReadInputs::FullScreenClientHeight();
    }
};
