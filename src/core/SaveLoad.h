// Writes and reads the save record as one MS-NRBF file in the persistent data directory.
// Stateless: the GameManager calls Save and Load; Encode and Decode are the byte mapping
// beneath them (tests, benchmarks and the fuzzer use them directly).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/SaveData.h"

class Log;
class Storage;

class SaveLoad {
  public:
    // The code library named in the stream as the declarer of the class "SaveData".
    static constexpr const char* kLibraryName =
        "JanKenBeat, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // A real save file is under a kilobyte; anything far larger is not one.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    // The record as a stream: header, library, the class with its 19 typed members, the
    // member values (arrays by reference), one primitive array per array member, message end.
    static std::vector<uint8_t> Encode(const SaveData& saveData);

    // Builds the record from any MS-NRBF stream whose root object is of class "SaveData",
    // by member name. Missing members take their initial values (date-times: createdAt); an
    // array of another length keeps its first ten elements and is padded with initial
    // values; a null array reads as initial values; members of other names are ignored.
    // False, with the reason in error, for a malformed stream, another class, no known
    // member at all, or a member of the wrong type.
    static bool Decode(std::span<const uint8_t> bytes, SaveData::DateTime createdAt, SaveData& out,
                       std::string& error);

    enum class LoadOutcome {
        Loaded,      // read from the file
        NoFile,      // there was none: a fresh record
        MovedAside,  // its bytes were no save record: kept under another name, fresh record
        Unreadable,  // it could not be read (or not moved aside): left alone, fresh record
    };
    struct LoadResult {
        SaveData saveData;
        LoadOutcome outcome;
        std::string problem;  // what was wrong with the file, for Unreadable
    };

    // Reads the record from the file fileName in the storage's directory, after removing a
    // temporary file that an interrupted save left behind. A file whose bytes are not a
    // usable record is logged as an error and kept as fileName + ".bad" (".bad.2", ".bad.3"
    // and so on when that name is taken: an earlier copy is never replaced). A file that
    // cannot be read, or cannot be moved aside, is left untouched; the caller must then not
    // write, or the player's progress would be overwritten. A fresh record, created at
    // createdAt, stands in for every file that was not loaded.
    static LoadResult Load(const Storage& storage, Log& log, const std::string& fileName,
                           SaveData::DateTime createdAt);

    // Replaces the file fileName atomically with the record (Storage::WriteAtomic). False,
    // with the reason in error, when the record was not written; the old file is then as
    // it was.
    static bool Save(const Storage& storage, const SaveData& saveData, const std::string& fileName,
                     std::string& error);
};
