// What the bookmark readers ask of the machine: where each source keeps its data, the files and
// folders they read, and the metrics the menu's overflow rule takes. The machine answers by
// default; another machine (quorvel-dump's options, a test's files held in memory) answers in
// its place by overriding what it knows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/folder_watch.h"

// A file opened to be read in blocks.
class TInputStream {
public:
    virtual ~TInputStream() = default;
    // Up to 'size' bytes; 0 at the end. Raises EInOutError on a read error.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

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

    // A file (a directory does not count), and a directory.
    virtual bool FileExists(const std::string& path) const;
    virtual bool DirectoryExists(const std::string& path) const;
    // The whole file; false when it is missing or cannot be read.
    virtual bool ReadWholeFile(const std::string& path, std::string& text) const;
    // The entries of 'folder' but volume labels, "." and ".." among them where the system lists
    // them, in the system's order.
    virtual std::vector<platform::DirEntry> ListFolder(const std::string& folder) const;
    // A profile (INI) file's value, with the rules of platform::ReadProfileValue.
    virtual std::string ProfileValue(const std::string& file, const std::string& section, const std::string& key,
                                     const std::string& def) const;
    // The stamp that tells whether 'path' was written since.
    virtual platform::FileStamp StampOf(const std::string& path) const;
    // Opens a file to be read in blocks; raises EInOutError when it cannot be opened.
    virtual std::unique_ptr<TInputStream> OpenFile(const std::string& path) const;
    // Copies the file 'from' to a new file 'to' of this machine's own (a private copy of a
    // store, for SQLite to open), asking 'goOn' between blocks; false when it cannot.
    virtual bool CopyFile(const std::string& from, const std::string& to, const std::function<bool()>& goOn) const;
};

// The machine's own answers.
const TReadInputs& SystemInputs();
