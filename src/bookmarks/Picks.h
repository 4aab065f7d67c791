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
    // The records of such a text; lines that are not records are passed over, and past
    // kMaxRecords the lightest go.
    static TPicks Parse(std::string_view text);
    // The file 'path': false (and no records) when it is missing, unreadable or too large to
    // be the program's own.
    bool Load(const std::string& path);
    // Replaces the file 'path' whole (platform::ReplaceWholeFile); false when it cannot.
    bool Save(const std::string& path) const;

private:
    void Prune(std::int64_t now);
    std::vector<TRecord> FRecords;
};

// Where the picks are kept: "Quorvel\picks" in the user's application-data folder (the shell
// folder "AppData"); "" when the system names none or it is not there. 'make' creates the
// "Quorvel" folder when it is not there.
std::string PicksFilePath(bool make);
