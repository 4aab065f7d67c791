// The links the user opened through the program, each with the query that found it ("" from
// the menu): what ranks a link first the next time, kept in a small file of the program's own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TPicks {
public:
    static constexpr std::size_t kMaxRecords = 2000;
    // A pick's weight halves with each month it is not picked again; one below kForget is gone.
    static constexpr double kHalfLifeSeconds = 30.0 * 24 * 3600;
    static constexpr double kForget = 1.0 / 16;
    // Longer queries and addresses are not remembered.
    static constexpr std::size_t kMaxQueryBytes = 256;
    static constexpr std::size_t kMaxAddressBytes = 8192;
    // More than the largest file kMaxRecords records can make: anything larger is not ours.
    static constexpr std::size_t kMaxFileBytes = kMaxRecords * (kMaxQueryBytes + kMaxAddressBytes + 64);

    struct TRecord {
        std::string query;    // NormalizedQuery of what was typed
        std::string address;
        double weight = 0;    // at 'time'
        std::int64_t time = 0;  // seconds since 1970, of the last pick
        bool operator==(const TRecord&) const = default;
    };

    // One more pick of 'address' for 'query' at 'now': its record's weight, decayed to now, plus
    // one. Records fallen below kForget go, and past kMaxRecords the lightest. An address or
    // query too long, or holding a control character, is not remembered (false).
    bool Record(std::string_view query, std::string_view address, std::int64_t now);
    // A record's weight at 'now' (a clock set back decays nothing).
    static double WeightAt(const TRecord& record, std::int64_t now);
    const std::vector<TRecord>& Records() const { return FRecords; }
    void Clear() { FRecords.clear(); }
    bool operator==(const TPicks&) const = default;

    // The file's text: a first line "Quorvel picks 1", then a line per record: weight, time,
    // query and address, TAB between them.
    std::string Format() const;
    // The records of such a text, weighed at 'now': lines that are not records are passed over,
    // a time after 'now' is taken as 'now', and records forgotten by then or past kMaxRecords
    // the lightest go.
    static TPicks Parse(std::string_view text, std::int64_t now);
    // The file 'path' read as Parse reads it: false (and no records) when it is missing, and
    // when it cannot be read, is larger than kMaxFileBytes or is not this kind of file; such a
    // file is set aside as "<path>.bad" (in place of an older one), so that it is neither read
    // again at every start nor lost to the next Save.
    bool Load(const std::string& path, std::int64_t now);
    // Takes in the records of the file 'path' as it is now (as Load reads it), so that another
    // copy of the program's picks saved meanwhile stay, then replaces the file whole with them
    // (platform::ReplaceWholeFile); false when it cannot be written.
    bool Save(const std::string& path, std::int64_t now);

private:
    void Prune(std::int64_t now);
    // Takes in the records of 'other' and prunes at 'now'.
    void Merge(const TPicks& other, std::int64_t now);
    std::vector<TRecord> FRecords;
};

// Where the picks are kept: "Quorvel\picks" in the user's application-data folder (the shell
// folder "AppData"); "" when the system names none or it is not there. 'make' creates the
// "Quorvel" folder when it is not there.
std::string PicksFilePath(bool make);
// Now, in the picks' time: seconds since 1970.
std::int64_t SecondsNow();
