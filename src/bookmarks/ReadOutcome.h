// What a read of the sources tells besides its tree: what it read, for watching, and what it
// could not read.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "bookmarks/ReadSpots.h"
#include "bookmarks/StoreRead.h"

struct TReadOutcome {
    // What was read, in reading order.
    std::vector<TReadSpot> Spots;
    // Something that is there could not be read (locked, damaged, half written, too large for
    // the memory): the tree is worth taking, but try again later.
    bool Incomplete = false;
    // With Incomplete, when a store that is there could not be read and no earlier read stood
    // in for it, and when the read was stopped: the tree lacks what it should show.
    bool Missing = false;
    // The stores that made the read missing, in reading order.
    std::vector<std::string> MissingStores;
    // Missing for something not named (the read stopped, the memory ran out).
    bool MissingUnnamed = false;

    // Incomplete and missing at once, for the store at 'store' (a file's path) or for
    // something not named.
    void MarkMissing(const std::string& store = std::string()) {
        Incomplete = Missing = true;
        if (store.empty()) MissingUnnamed = true;
        else MissingStores.push_back(store);
    }
    // How a profile's store at 'store' was read: Previous makes the read incomplete, Failed
    // also missing.
    void CountStoreRead(TStoreRead read, const std::string& store) {
        if (read == TStoreRead::Previous) Incomplete = true;
        if (read == TStoreRead::Failed) MarkMissing(store);
    }
    // Whether the read missed only stores named in 'before'.
    bool MissedOnly(const std::vector<std::string>& before) const {
        if (MissingUnnamed) return false;
        for (const std::string& store : MissingStores)
            if (std::find(before.begin(), before.end(), store) == before.end()) return false;
        return true;
    }
};
