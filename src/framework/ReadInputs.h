// What the bookmark readers ask of the machine: where each source keeps its data, and the
// metrics the menu's overflow rule takes. The machine answers by default; a caller with other
// answers (quorvel-dump's options) overrides the ones it has.
#pragma once
#include <string>
#include <vector>

class TReadInputs {
public:
    virtual ~TReadInputs() = default;
    // The current user's shell folder 'name' ("Favorites", "Local AppData", "AppData"); "" when
    // it is not named or not a string.
    virtual std::string ShellFolder(const std::string& name) const;
    // Navigator's bookmark file as its registry entry names it; "" when none.
    virtual std::string NavigatorFile() const;
    // The Communicator users the registry lists, in its order, each with its "DirRoot" ("" when
    // missing or not a string). False when there is no list at all.
    struct TUser {
        std::string name, dirRoot;
    };
    virtual bool CommunicatorUsers(std::vector<TUser>& users) const;
    virtual std::string WindowsDirectory() const;
    virtual int MenuRowHeight() const;
    virtual int FullScreenClientHeight() const;
};

// The machine's own answers.
const TReadInputs& SystemInputs();
