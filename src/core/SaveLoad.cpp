/*
 * Turns the save record into bytes and back, and decides what becomes of a file that cannot be
 * used. One table of names and member pointers drives both directions: Encode walks it to write
 * the class layout, the values and then the arrays, while Decode walks it to look each member up
 * by name. Load clears leftovers, reads the file and hands the bytes to Decode; bytes that are no
 * record are moved aside if this copy may write. Its outcome tells the caller whether saving can
 * go on: Unreadable means the file still stands at its path.
 */
#include "core/SaveLoad.h"

#include <string_view>
#include <variant>

#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {

using nrbf::PrimitiveType;
using IntArray = std::array<int32_t, 10>;
using FloatArray = std::array<float, 10>;
using BoolArray = std::array<bool, 10>;

// One member of the record: its name in the file and where it lives in SaveData. The order
// is the file's member order.
using FieldPointer =
    std::variant<nrbf::DateTime SaveData::*, int32_t SaveData::*, bool SaveData::*,
                 IntArray SaveData::*, FloatArray SaveData::*, BoolArray SaveData::*>;
// The variant's alternative is what selects the encoding: visitors derive the member's type from
// the pointer, so an entry needs no separate type tag.
struct Field {
    std::string_view name;
    FieldPointer member;
};

// Encode and Decode both follow this table, so a member absent from it is neither written nor
// read. Decode matches by name: after renaming an entry, the value in an existing file is skipped
// without an error and the default stays.
const Field kFields[] = {
    {"dateTime", &SaveData::dateTime},
    {"scoreNormalEndless", &SaveData::scoreNormalEndless},
    {"scoreInvertedEndless", &SaveData::scoreInvertedEndless},
    {"scoreMatchEndless", &SaveData::scoreMatchEndless},
    {"bMusic", &SaveData::bMusic},
    {"bSound", &SaveData::bSound},
    {"bSingleTutorialShown", &SaveData::bSingleTutorialShown},
    {"bVersusTutorialShown", &SaveData::bVersusTutorialShown},
    {"bTimeAttackTutorialShown", &SaveData::bTimeAttackTutorialShown},
    {"singleNormalScores", &SaveData::singleNormalScores},
    {"singleInvertScores", &SaveData::singleInvertScores},
    {"singleMatchScores", &SaveData::singleMatchScores},
    {"bWarningShowed", &SaveData::bWarningShowed},
    {"scoreLeaderboard", &SaveData::scoreLeaderboard},
    {"scoreLeaderboardPosition", &SaveData::scoreLeaderboardPosition},
    {"extraIntVars", &SaveData::extraIntVars},
    {"extraFloatVars", &SaveData::extraFloatVars},
    {"extraBoolVars", &SaveData::extraBoolVars},
    {"extraDateTime", &SaveData::extraDateTime},
};

// Object ids within the file. The root takes 1, the library 2, and the table's eight array members
// take 3 to 10 in table order.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstArrayId = 3;

// Maps a C++ type to its tag in the file. Only these four are covered, so a field of a new type
// needs a branch here as well as an alternative in FieldPointer.
template <class T>
constexpr PrimitiveType PrimitiveOf() {
    if constexpr (std::is_same_v<T, nrbf::DateTime>) return PrimitiveType::DateTime;
    if constexpr (std::is_same_v<T, int32_t>) return PrimitiveType::Int32;
    if constexpr (std::is_same_v<T, bool>) return PrimitiveType::Boolean;
    if constexpr (std::is_same_v<T, float>) return PrimitiveType::Single;
}

// Tells the ten-element arrays from the plain members and gives their element type. An array of
// another length would not match and would be treated as a primitive.
template <class T>
struct IsArray : std::false_type {};
template <class T>
struct IsArray<std::array<T, 10>> : std::true_type {
    using Element = T;
};

// Gives the type the class header declares for a member. The declval is never evaluated, so no
// record is built; only the pointer's type matters.
nrbf::MemberType TypeOf(const FieldPointer& member) {
    return std::visit(
        [](auto pointer) {
            using T = std::remove_cvref_t<decltype(std::declval<SaveData>().*pointer)>;
            if constexpr (IsArray<T>::value)
                return nrbf::MemberType::ArrayOf(PrimitiveOf<typename IsArray<T>::Element>());
            else
                return nrbf::MemberType::Of(PrimitiveOf<T>());
        },
        member);
}

// Reads one member's value into the record; false (with the reason) when it has the wrong
// type.
bool ReadField(const nrbf::Document& doc, const Field& field, const nrbf::Value& value,
               SaveData& out, std::string& error) {
    return std::visit(
        [&](auto pointer) {
            using T = std::remove_cvref_t<decltype(out.*pointer)>;
            if constexpr (IsArray<T>::value) {
                using E = typename IsArray<T>::Element;
                if (std::holds_alternative<std::monostate>(value)) return true;  // null array
                // The member itself holds just a reference; the document finds the array record it
                // points to. The element type is checked here once, which is what lets the
                // std::get below run without throwing.
                const auto* array = doc.ResolveAs<nrbf::ArrayObject>(value);
                if (!array || !array->IsPrimitiveVector(PrimitiveOf<E>())) {
                    error = "member " + std::string(field.name) + " is not an array of the " +
                            "expected element type";
                    return false;
                }
                T& target = out.*pointer;
                // Stops at the shorter of the two lengths: from a file's array of 4, elements 0 to
                // 3 are copied and 4 to 9 keep their defaults; from one of 12, the last two are
                // ignored.
                for (size_t i = 0; i < target.size() && i < array->elements.size(); ++i)
                    target[i] = std::get<E>(array->elements[i]);
                return true;
            } else {
                // The match is exact, with no conversion: an Int32 in the file for a bool member
                // is refused.
                const T* v = std::get_if<T>(&value);
                if (!v) {
                    error = "member " + std::string(field.name) + " has the wrong type";
                    return false;
                }
                out.*pointer = *v;
                return true;
            }
        },
        field.member);
}

}  // namespace

std::vector<uint8_t> SaveLoad::Encode(const SaveData& saveData) {
    nrbf::Writer w;
    w.Reserve(1024);
    w.SerializationHeader(kRootId);
    w.BinaryLibrary(kLibraryId, kLibraryName);

    // Names and types go into the class record ahead of any value, so this list and the value loop
    // below must keep the same order.
    nrbf::MemberInfo members[std::size(kFields)];
    for (size_t i = 0; i < std::size(kFields); ++i)
        members[i] = {kFields[i].name, TypeOf(kFields[i].member)};
    w.ClassWithMembersAndTypes(kRootId, "SaveData", members, kLibraryId);

    // Member values; arrays are references to the records that follow.
    int32_t nextArrayId = kFirstArrayId;
    // First pass: a plain member is written in place, an array only as the next id.
    // singleNormalScores, the first array in the table, gets 3 and extraBoolVars, the last, gets
    // 10.
    for (const Field& field : kFields) {
        std::visit(
            [&](auto pointer) {
                using T = std::remove_cvref_t<decltype(saveData.*pointer)>;
                if constexpr (IsArray<T>::value)
                    w.MemberReference(nextArrayId++);
                else
                    w.Primitive(nrbf::Value(saveData.*pointer));
            },
            field.member);
    }
    // Second pass: the counter starts again at the same id and skips the same plain members, so
    // each array is written under the id its reference used. Changing the order of one pass alone
    // would attach scores to the wrong member.
    int32_t arrayId = kFirstArrayId;
    for (const Field& field : kFields) {
        std::visit(
            [&](auto pointer) {
                using T = std::remove_cvref_t<decltype(saveData.*pointer)>;
                if constexpr (IsArray<T>::value) {
                    const T& a = saveData.*pointer;
                    w.ArraySinglePrimitive(arrayId++,
                                           std::span<const typename IsArray<T>::Element>(a));
                }
            },
            field.member);
    }
    w.MessageEnd();
    return w.Take();
}

// Builds the result in a local record and assigns it to out only at the end, so a failure halfway
// through the members leaves the caller's record untouched.
bool SaveLoad::Decode(std::span<const uint8_t> bytes, SaveData::DateTime createdAt, SaveData& out,
                      std::string& error) {
    // A save record has a few hundred values; a tight budget keeps a hostile file small.
    nrbf::ReadLimits limits;
    limits.maxValues = 1u << 16;
    nrbf::DecodeResult decoded = nrbf::Decode(bytes, limits);
    if (!decoded) {
        error = decoded.error + " at byte " + std::to_string(decoded.offset);
        return false;
    }
    const nrbf::Document& doc = *decoded.document;
    const auto* root = std::get_if<nrbf::ClassObject>(doc.Root());
    if (!root) {
        error = "the root object is not a class instance";
        return false;
    }
    if (root->ClassName() != "SaveData") {
        error = "the root object is of class \"" + root->ClassName() + "\", not SaveData";
        return false;
    }
    // Starting from a fresh record gives members the file lacks their defaults: without bMusic,
    // music is on; without extraDateTime, it is createdAt.
    SaveData record(createdAt);
    int known = 0;
    for (const Field& field : kFields) {
        const nrbf::Value* value = root->Member(field.name);
        if (!value) continue;
        ++known;
        if (!ReadField(doc, field, *value, record, error)) return false;
    }
    // Missing members are tolerated one by one, but a class with none of the known names is
    // refused, or it would pass as a valid record full of defaults.
    if (known == 0) {
        error = "the SaveData object is empty";
        return false;
    }
    out = record;
    return true;
}

namespace {
// Names under which a bad file is kept: ".bad", then ".bad.2" up to ".bad.99".
constexpr int kMaxKeptCopies = 99;
// For a path "S", n = 1 gives "S.bad" and n = 2 gives "S.bad.2".
std::string KeptName(const std::string& path, int n) {
    return path + ".bad" + (n == 1 ? std::string() : "." + std::to_string(n));
}
}  // namespace

// Always returns a playable record. NoFile and MovedAside leave the path free for the next save;
// with Unreadable the old file is still there, and the game manager stops writing so as not to
// replace it.
SaveLoad::LoadResult SaveLoad::Load(const Storage& storage, Log& log, const std::string& fileName,
                                    SaveData::DateTime createdAt) {
    using Kind = FileSystem::Kind;
    const std::string path = storage.PathFor(fileName);
    auto fresh = [&](LoadOutcome outcome, std::string problem = {}) {
        return LoadResult{SaveData(createdAt), outcome, std::move(problem)};
    };

    // A save interrupted by a crash or a kill leaves its temporary file; the old file is
    // whole, so the leftover is only in the way. Only the folder's owner clears it: in
    // another copy's hands it may be a save being written right now.
    if (storage.MayWrite()) {
        for (int n = 1; n <= Storage::kTemporaryNames; ++n) {
            const std::string tmp = Storage::TemporaryName(path, n);
            const Kind kind = storage.EntryKindOf(tmp);
            if (kind != Kind::Missing && kind != Kind::Directory && kind != Kind::Unreachable &&
                storage.Remove(tmp))
                log.Line("Removed " + tmp + ", left by a save that did not finish");
        }
    }
    std::string error;
    // Only a regular file goes on to be read. The other kinds return before the code that moves
    // files aside, so a folder or link at the path stays where it is.
    switch (storage.KindOf(path, &error)) {
        case Kind::Missing:
            return fresh(LoadOutcome::NoFile);
        case Kind::File:
            break;
        case Kind::Directory:
            return fresh(LoadOutcome::Unreadable, "is a folder, not a file");
        case Kind::Link:
        case Kind::Other:
            return fresh(LoadOutcome::Unreadable, "is not a regular file");
        case Kind::Unreachable:
            return fresh(LoadOutcome::Unreadable, "cannot be reached (" + error + ")");
    }

    std::vector<unsigned char> bytes;
    // A failed read says nothing about the content, so it returns at once and the file is not
    // moved; a later run may read it well. The size limit and an empty file instead fall through
    // to the keeping aside below.
    if (!storage.ReadAll(path, bytes, kMaxFileBytes, &error)) {
        // Too large to be ours is a bad record; anything else means the bytes never came.
        if (error != FileSystem::kTooLarge)
            return fresh(LoadOutcome::Unreadable, "cannot be read (" + error + ")");
        error = "larger than any save record";
    } else if (bytes.empty()) {
        error = "it is empty";
    } else {
        SaveData record;
        if (Decode(bytes, createdAt, record, error)) return {record, LoadOutcome::Loaded, {}};
    }

    // The bytes are not a record: keep them under the first free name and start afresh.
    // A copy that does not own the folder leaves the file to its owner.
    const std::string reason = error;
    if (!storage.MayWrite())
        return fresh(LoadOutcome::Unreadable, "is not a usable save record (" + reason + ")");
    // This text survives only if every name was taken and no move was tried; a failed move is
    // given it to replace with its own reason.
    std::string moveError = "every name up to " + KeptName(path, kMaxKeptCopies) + " is taken";
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        const std::string kept = KeptName(path, n);
        // Any entry at the name is taken, a dangling link too.
        if (storage.EntryKindOf(kept) != Kind::Missing) continue;
        // If the move fails and the name is now occupied, something else took it after the check,
        // so the next number is tried. If the name is still free, the other numbers would hardly
        // fare better and the loop ends.
        if (storage.MoveAside(path, kept, &moveError)) {
            log.Error("Save file " + path + " is not a usable save record (" + reason +
                      "); starting a fresh record and keeping the old file as " + kept);
            return fresh(LoadOutcome::MovedAside);
        }
        if (storage.EntryKindOf(kept) == Kind::Missing) break;  // not a race for the name
    }
    return fresh(LoadOutcome::Unreadable, "is not a usable save record (" + reason +
                                              ") and could not be kept aside (" + moveError + ")");
}

// The whole record is encoded in memory before storage is touched; the atomic write then replaces
// the file as one step, so an interrupted save leaves the old one whole.
bool SaveLoad::Save(const Storage& storage, const SaveData& saveData, const std::string& fileName,
                    std::string& error) {
    return storage.WriteAtomic(storage.PathFor(fileName), Encode(saveData), &error);
}
