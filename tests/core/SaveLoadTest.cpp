// The save record's mapping onto MS-NRBF and its file: layout of what we write, reading by
// member name with initial values for what is missing, wrong types refused, and the file
// life cycle: first run, reload, atomic replace, failed writes and bad files kept aside.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "core/SaveLoad.h"
#include "core/SaveTestSupport.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "support/FaultyFileSystem.h"

using namespace nrbf;
using savetest::Describe;

namespace {

// Passed as the creation time to Decode and Load and to the SaveData objects they are compared
// with, so a fallback date-time in a result can be checked exactly without a clock.
const DateTime kCreated = DateTime::Make(638700000000000000, DateTimeKind::Local);

// The order counts: WritesTheRecordLayout compares this list as a whole with the names in the file
// and uses the same index for its type table. Indices 9 to 11 and 13 to 17 are the arrays, and a
// member added or moved here shifts those ranges.
const char* const kMemberNames[] = {"dateTime",
                                    "scoreNormalEndless",
                                    "scoreInvertedEndless",
                                    "scoreMatchEndless",
                                    "bMusic",
                                    "bSound",
                                    "bSingleTutorialShown",
                                    "bVersusTutorialShown",
                                    "bTimeAttackTutorialShown",
                                    "singleNormalScores",
                                    "singleInvertScores",
                                    "singleMatchScores",
                                    "bWarningShowed",
                                    "scoreLeaderboard",
                                    "scoreLeaderboardPosition",
                                    "extraIntVars",
                                    "extraFloatVars",
                                    "extraBoolVars",
                                    "extraDateTime"};

// ASSERT macros need a function returning void, so a failed decode is reported with EXPECT and the
// caller goes on with whatever is in out.
SaveData DecodeOk(const std::vector<uint8_t>& bytes) {
    SaveData out;
    std::string error;
    EXPECT_TRUE(SaveLoad::Decode(bytes, kCreated, out, error)) << error;
    return out;
}

// For input that must be refused. Hands back the reason, so the caller can check that it was
// refused for the expected fault and not some other one.
std::string DecodeError(const std::vector<uint8_t>& bytes) {
    SaveData out;
    std::string error;
    EXPECT_FALSE(SaveLoad::Decode(bytes, kCreated, out, error));
    return error;
}

// A "SaveData" class record with the given typed members, their values and the records
// after them, written by the case.
std::vector<uint8_t> Record(std::vector<MemberInfo> members,
                            const std::function<void(Writer&)>& values,
                            std::string_view className = "SaveData") {
    // The ids are fixed: 1 is the root named in the header and 2 is the library, so records
    // written by values start at 3. The callback must write one value per member in the declared
    // order, then the records those values refer to, since the class record has already announced
    // names and types.
    Writer w;
    w.SerializationHeader(1);
    w.BinaryLibrary(2, "Any.Library");
    w.ClassWithMembersAndTypes(1, className, members, 2);
    values(w);
    w.MessageEnd();
    return w.Take();
}

const MemberType kInt = MemberType::Of(PrimitiveType::Int32);
const MemberType kBool = MemberType::Of(PrimitiveType::Boolean);
const MemberType kIntArray = MemberType::ArrayOf(PrimitiveType::Int32);

}  // namespace

TEST(SaveData, FreshRecordHasTheInitialValues) {
    SaveData s(kCreated);
    EXPECT_EQ(s.dateTime, kCreated);
    EXPECT_EQ(s.extraDateTime, kCreated);
    EXPECT_EQ(s.scoreNormalEndless + s.scoreInvertedEndless + s.scoreMatchEndless, 0);
    EXPECT_TRUE(s.bMusic);
    EXPECT_TRUE(s.bSound);
    // The flags are joined with "or", so one that starts out true is enough to fail the check.
    EXPECT_FALSE(s.bSingleTutorialShown || s.bVersusTutorialShown || s.bTimeAttackTutorialShown ||
                 s.bWarningShowed);
    // The expected array is value-initialised, which makes ten zeros. A member left uninitialised
    // in a new record would show up here.
    for (const auto* a : {&s.singleNormalScores, &s.singleInvertScores, &s.singleMatchScores,
                          &s.scoreLeaderboard, &s.scoreLeaderboardPosition, &s.extraIntVars})
        EXPECT_EQ(*a, (std::array<int32_t, 10>{}));
    EXPECT_EQ(s.extraFloatVars, (std::array<float, 10>{}));
    EXPECT_EQ(s.extraBoolVars, (std::array<bool, 10>{}));
}

TEST(SaveLoadEncode, WritesTheRecordLayout) {
    const SaveData s = savetest::Unusual();
    const auto bytes = SaveLoad::Encode(s);
    // Header: root 1, header -1, version 1.0; message end last.
    ASSERT_GT(bytes.size(), 17u);
    // One kind byte and four little-endian Int32 values make 1 + 4 * 4 = 17 bytes. The four FF
    // bytes are the -1 of the header id, followed by major version 1 and minor version 0.
    EXPECT_EQ(
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + 17),
        (std::vector<uint8_t>{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bytes.back(), 11);
    // Library record right after the header.
    EXPECT_EQ(bytes[17], 12);

    // This is the general stream reader from nrbf, not SaveLoad::Decode. The layout is judged
    // without the mapping under test, so a mistake made alike in Encode and SaveLoad::Decode
    // cannot hide itself.
    DecodeResult r = Decode(bytes);
    ASSERT_TRUE(r) << r.error;
    const Document& doc = *r.document;
    // std::get throws if the root is not a class object, which fails the test at once instead of
    // reading a wrong alternative.
    const auto& root = std::get<ClassObject>(*doc.Root());
    EXPECT_EQ(root.ClassName(), "SaveData");
    EXPECT_EQ(*doc.LibraryName(root.info->libraryId), SaveLoad::kLibraryName);
    ASSERT_TRUE(root.info->hasMemberTypes);
    EXPECT_EQ(root.info->memberNames,
              std::vector<std::string>(std::begin(kMemberNames), std::end(kMemberNames)));
    // Types: date-times, integers and booleans are primitives, arrays primitive arrays of ten.
    const PrimitiveType expected[] = {
        PrimitiveType::DateTime, PrimitiveType::Int32,   PrimitiveType::Int32,
        PrimitiveType::Int32,    PrimitiveType::Boolean, PrimitiveType::Boolean,
        PrimitiveType::Boolean,  PrimitiveType::Boolean, PrimitiveType::Boolean,
        PrimitiveType::Int32,    PrimitiveType::Int32,   PrimitiveType::Int32,
        PrimitiveType::Boolean,  PrimitiveType::Int32,   PrimitiveType::Int32,
        PrimitiveType::Int32,    PrimitiveType::Single,  PrimitiveType::Boolean,
        PrimitiveType::DateTime};
    // Counts the array members met in the loop, so that the index ranges below are themselves
    // checked: 9 to 11 gives three, 13 to 17 gives five, eight in total.
    int arrays = 0;
    for (size_t i = 0; i < 19; ++i) {
        const MemberType& t = root.info->memberTypes[i];
        EXPECT_EQ(t.primitive, expected[i]) << kMemberNames[i];
        // Index 12, bWarningShowed, is a lone Boolean between the two runs of arrays, which is why
        // one range will not do.
        bool isArray = (i >= 9 && i <= 11) || (i >= 13 && i <= 17);
        EXPECT_EQ(t.binaryType, isArray ? BinaryType::PrimitiveArray : BinaryType::Primitive)
            << kMemberNames[i];
        if (isArray) {
            ++arrays;
            // An array member's value is a reference, not the elements, so it has to be resolved
            // through the document. The null check must come before the uses of a below.
            const auto* a = doc.ResolveAs<ArrayObject>(root.values[i]);
            ASSERT_NE(a, nullptr) << kMemberNames[i];
            EXPECT_EQ(a->kind, ArrayKind::SinglePrimitive);
            EXPECT_TRUE(a->IsPrimitiveVector(expected[i]));
            EXPECT_EQ(a->elements.size(), 10u);
        }
    }
    EXPECT_EQ(arrays, 8);
    EXPECT_EQ(doc.Objects().size(), 9u);  // the root and its eight arrays
    EXPECT_EQ(std::get<DateTime>(root.values[0]).Kind(), DateTimeKind::Local);
}

TEST(SaveLoadEncode, RoundTripKeepsEveryBit) {
    const SaveData s = savetest::Unusual();
    EXPECT_EQ(Describe(DecodeOk(SaveLoad::Encode(s))), Describe(s));
    const SaveData fresh(kCreated);
    EXPECT_EQ(Describe(DecodeOk(SaveLoad::Encode(fresh))), Describe(fresh));
    // Kind 3 (local, ambiguous hour) keeps its bits too.
    SaveData ambiguous(kCreated);
    // The top two bits hold the kind and the low 62 the ticks: 0xC000000000000000 sets both,
    // giving kind 3, and the tick count stays below bit 62. The check compares raw, so a kind
    // folded into plain Local on the way would fail.
    ambiguous.extraDateTime = DateTime{0xC000000000000000 | 630822816000000000};
    EXPECT_EQ(DecodeOk(SaveLoad::Encode(ambiguous)).extraDateTime.raw, ambiguous.extraDateTime.raw);
}

TEST(SaveLoadDecode, MissingMembersTakeTheirInitialValues) {
    // Two of the nineteen members are present. Their types stand in the class record, so the
    // values follow bare: four bytes for the integer, one for the boolean. The values 7 and false
    // both differ from the initial ones, so a member skipped by mistake is noticed.
    auto bytes = Record({{"scoreMatchEndless", kInt}, {"bMusic", kBool}}, [](Writer& w) {
        w.Int32(7);
        w.Byte(0);
    });
    SaveData expected(kCreated);
    expected.scoreMatchEndless = 7;
    expected.bMusic = false;
    EXPECT_EQ(Describe(DecodeOk(bytes)), Describe(expected));
}

TEST(SaveLoadDecode, ArraysOfOtherLengthsKeepTenAndNullArraysReadAsInitial) {
    auto bytes = Record({{"singleNormalScores", kIntArray},
                         {"singleMatchScores", kIntArray},
                         {"extraFloatVars", MemberType::ArrayOf(PrimitiveType::Single)},
                         {"singleInvertScores", kIntArray},
                         {"coins", MemberType::Of(PrimitiveType::Int64)},  // not ours: ignored
                         {"bSound", kBool}},  // order differs from ours: read by name
                        [](Writer& w) {
                            // References to ids 3, 4 and 5 come before the arrays with those ids,
                            // so the reader has to settle them after the whole stream is read or
                            // as the arrays arrive.
                            w.MemberReference(3);
                            w.MemberReference(4);
                            w.MemberReference(5);
                            // A null in place of the reference for singleInvertScores; the member
                            // is expected to keep its ten zeros instead of making the file bad.
                            w.ObjectNull();
                            // The value of the unknown member coins. Its eight bytes must still be
                            // consumed, or bSound after it would be read from the wrong place.
                            w.Int64(1234567890123);
                            w.Byte(0);
                            const int32_t three[] = {1, 2, 3};
                            w.ArraySinglePrimitive(3, three);
                            const int32_t twelve[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
                            w.ArraySinglePrimitive(4, twelve);
                            // An array of length zero is valid too: nothing is copied and the ten
                            // initial floats stay.
                            w.ArraySinglePrimitive(5, std::span<const float>());
                        });
    SaveData expected(kCreated);
    // Assigning three values to a ten-element std::array zeroes the other seven, matching a short
    // array that fills only the front. Of the twelve values given to singleMatchScores, 11 and 12
    // are dropped.
    expected.singleNormalScores = {1, 2, 3};
    expected.singleMatchScores = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    expected.bSound = false;
    EXPECT_EQ(Describe(DecodeOk(bytes)), Describe(expected));
}

TEST(SaveLoadDecode, ReadsTheGeneralForms) {
    // Members without types (each value a record) and a general array, as another
    // serializer may write them.
    Writer w;
    w.SerializationHeader(1);
    w.BinaryLibrary(2, "Other");
    const std::string_view names[] = {"scoreNormalEndless", "extraDateTime", "extraIntVars",
                                      "bWarningShowed"};
    // This record gives names but no types, so each primitive value below has to carry its own
    // type, hence MemberPrimitiveTyped where the other cases write bare values.
    w.ClassWithMembers(1, "SaveData", names, 2);
    w.MemberPrimitiveTyped(int32_t{-5});
    // A Utc date, unlike the Local one in kCreated, so the result shows that both ticks and kind
    // come from the file.
    w.MemberPrimitiveTyped(DateTime::Make(5, DateTimeKind::Utc));
    const int32_t length[] = {10};
    // The array stands directly in the member's place instead of being referred to, and in the
    // general array form: one dimension of length 10, with no lower bounds. Its element type is in
    // the record, so the ten integers after it are bare.
    w.BinaryArray(3, BinaryArrayType::Single, length, {}, MemberType::Of(PrimitiveType::Int32));
    for (int i = 0; i < 10; ++i) w.Int32(100 + i);
    w.MemberPrimitiveTyped(true);
    w.MessageEnd();
    SaveData expected(kCreated);
    expected.scoreNormalEndless = -5;
    expected.extraDateTime = DateTime::Make(5, DateTimeKind::Utc);
    for (int i = 0; i < 10; ++i) expected.extraIntVars[i] = 100 + i;
    expected.bWarningShowed = true;
    EXPECT_EQ(Describe(DecodeOk(w.Bytes())), Describe(expected));
}

TEST(SaveLoadDecode, RootReusingEarlierMetadataIsRead) {
    // Object 5 is a first SaveData; the root (1) reuses its metadata by id.
    Writer w;
    w.SerializationHeader(1);
    w.BinaryLibrary(2, "L");
    const MemberInfo m[] = {{"scoreInvertedEndless", kInt}};
    // The header names object 1 as the root, so object 5 is just an earlier instance. It holds 1
    // and the root holds 99: a result of 1 would mean that the first SaveData in the stream was
    // taken instead of the root.
    w.ClassWithMembersAndTypes(5, "SaveData", m, 2);
    w.Int32(1);
    // Carries no names or types of its own; object 1 borrows them from object 5, which must
    // therefore come first in the stream.
    w.ClassWithId(1, 5);
    w.Int32(99);
    w.MessageEnd();
    EXPECT_EQ(DecodeOk(w.Bytes()).scoreInvertedEndless, 99);
}

namespace {
// One input that Decode must refuse. The bytes come from a function, so they are built while the
// test runs and not during static initialisation; error is a part of the expected message, not the
// whole of it.
struct RefusedCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    const char* error;
};

// Declares the member as an Int32 array and points it at id 3, so records must write an object
// with that id. The declared type is right in each case using this, which leaves the object
// actually found there as the reason for refusal.
std::vector<uint8_t> ArrayMember(std::string_view member,
                                 const std::function<void(Writer&)>& records) {
    return Record({{member, kIntArray}}, [&](Writer& w) {
        w.MemberReference(3);
        records(w);
    });
}

const RefusedCase kRefused[] = {
    {"boolean stored as Int32",
     [] {
         return Record({{"bMusic", kInt}}, [](Writer& w) { w.Int32(1); });
     },
     "bMusic has the wrong type"},
    {"integer stored as Int64",
     [] {
         return Record({{"scoreNormalEndless", MemberType::Of(PrimitiveType::Int64)}},
                       [](Writer& w) { w.Int64(1); });
     },
     "scoreNormalEndless has the wrong type"},
    {"date-time stored as Int64",
     [] {
         return Record({{"dateTime", MemberType::Of(PrimitiveType::Int64)}},
                       [](Writer& w) { w.Int64(1); });
     },
     "dateTime has the wrong type"},
    {"integer as a reference",
     [] {
         // The reference leads to the root, an object that exists, so the case turns on the type:
         // an integer member must hold its value directly.
         return Record({{"scoreMatchEndless", MemberType::Kind(BinaryType::Object)}},
                       [](Writer& w) { w.MemberReference(1); });
     },
     "scoreMatchEndless has the wrong type"},
    {"array of the wrong element type",
     [] {
         return ArrayMember("singleNormalScores", [](Writer& w) {
             const float f[10] = {};
             w.ArraySinglePrimitive(3, f);
         });
     },
     "singleNormalScores is not an array"},
    {"float array holding integers",
     [] {
         return Record({{"extraFloatVars", MemberType::ArrayOf(PrimitiveType::Single)}},
                       [](Writer& w) {
                           // Int32 and Single are both four bytes wide, so neither the length nor
                           // the size of the data gives the mismatch away; the element type
                           // recorded in the array has to be compared.
                           w.MemberReference(3);
                           const int32_t v[10] = {};
                           w.ArraySinglePrimitive(3, v);
                       });
     },
     "extraFloatVars is not an array"},
    {"array member referring to the record itself",
     [] {
         return Record({{"extraBoolVars", MemberType::ArrayOf(PrimitiveType::Boolean)}},
                       [](Writer& w) { w.MemberReference(1); });
     },
     "extraBoolVars is not an array"},
    {"array member that is a string",
     [] {
         return ArrayMember("singleMatchScores",
                            [](Writer& w) { w.BinaryObjectString(3, "0,0,0"); });
     },
     "singleMatchScores is not an array"},
    {"array of boxed integers",
     [] {
         // The element is an Int32, but wrapped in an object array. Only arrays of bare primitives
         // are taken, whatever the boxed values are.
         return ArrayMember("scoreLeaderboard", [](Writer& w) {
             w.ArraySingleObject(3, 1);
             w.MemberPrimitiveTyped(int32_t{1});
         });
     },
     "scoreLeaderboard is not an array"},
    {"two-dimensional array",
     [] {
         return ArrayMember("extraIntVars", [](Writer& w) {
             // Two by five gives ten elements of the right type, the same count as a proper array,
             // so the number of dimensions is what must be checked.
             const int32_t lengths[] = {2, 5};
             w.BinaryArray(3, BinaryArrayType::Rectangular, lengths, {},
                           MemberType::Of(PrimitiveType::Int32));
             for (int i = 0; i < 10; ++i) w.Int32(i);
         });
     },
     "extraIntVars is not an array"},
    {"another class",
     [] {
         return Record(
             {{"scoreMatchEndless", kInt}}, [](Writer& w) { w.Int32(1); }, "Settings");
     },
     "of class \"Settings\""},
    {"the class in a namespace",
     [] {
         // The class name has to match in full: a namespace in front of SaveData is not stripped
         // off.
         return Record(
             {{"scoreMatchEndless", kInt}}, [](Writer& w) { w.Int32(1); }, "Game.SaveData");
     },
     "of class \"Game.SaveData\""},
    {"root is a string",
     [] {
         // The string's text equals the expected class name, so the kind of the root object must
         // be looked at, not just a name.
         Writer w;
         w.SerializationHeader(1);
         w.BinaryObjectString(1, "SaveData");
         w.MessageEnd();
         return w.Take();
     },
     "not a class instance"},
    {"empty object", [] { return Record({}, [](Writer&) {}); }, "empty"},
    {"no member of ours",
     [] {
         // A record whose members are all unknown gets the same answer as one without members.
         // Otherwise it would pass as a good save made up entirely of initial values.
         return Record({{"gold", kInt}}, [](Writer& w) { w.Int32(3); });
     },
     "empty"},
    {"not a stream at all",
     [] {
         return std::vector<uint8_t>{'{', '}', '\n'};
     },
     "no header"},
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of RefusedCase. Without it a failure would show the struct as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class SaveLoadRefused : public ::testing::TestWithParam<RefusedCase> {};

// Looks for the expected text inside the message, so wording around it may change without touching
// the table.
TEST_P(SaveLoadRefused, GivesItsReason) {
    std::string error = DecodeError(GetParam().bytes());
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Table, SaveLoadRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so other characters become underscores:
                             // "two-dimensional array" turns into two_dimensional_array. The
                             // results must be unique, so two cases may not differ in punctuation
                             // alone. The cast is there because isalnum is undefined for negative
                             // values.
                             std::string n;
                             for (char c : std::string(info.param.name))
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

TEST(SaveLoadDecode, NoPrefixOfAGoodFileIsAccepted) {
    const auto good = SaveLoad::Encode(savetest::Unusual());
    // Runs from the empty input up to one byte short of the full file, which lacks just the
    // message end. The assertion stops at the first length accepted and prints it.
    for (size_t n = 0; n < good.size(); ++n) {
        SaveData out;
        std::string error;
        ASSERT_FALSE(SaveLoad::Decode(std::span(good.data(), n), kCreated, out, error)) << n;
    }
}

// ---- the file ----

class SaveFile : public ::testing::Test {
  protected:
    // Storage works through files, so the tests can make single file operations fail and read back
    // the list of calls. Echo is off to keep expected errors out of the test output.
    SaveFile() : storage(dir.Path(), &files) { log.SetEcho(false); }

    std::string Path() const { return dir.File("VEXOSF"); }
    // Counts error entries only; the same text logged as an ordinary message does not satisfy it.
    bool LogHasErrorWith(const std::string& part) const {
        return std::any_of(log.Entries().begin(), log.Entries().end(), [&](const Log::Entry& e) {
            return e.error && e.text.find(part) != std::string::npos;
        });
    }
    // Drops the error text. Tests that check the reason call SaveLoad::Save themselves.
    bool Save(const SaveData& s) {
        std::string error;
        return SaveLoad::Save(storage, s, "VEXOSF", error);
    }
    SaveLoad::LoadResult Load() { return SaveLoad::Load(storage, log, "VEXOSF", kCreated); }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, and storage takes the path from dir and a pointer to files, so both must be
    // declared before it.
    savetest::TempDir dir;
    FaultyFileSystem files;
    Storage storage;
    Log log;
};

TEST_F(SaveFile, FirstRunThenReload) {
    auto first = Load();
    EXPECT_EQ(first.outcome, SaveLoad::LoadOutcome::NoFile);
    EXPECT_EQ(Describe(first.saveData), Describe(SaveData(kCreated)));
    // Loading must not create the file; a first run leaves the folder without a save until Save is
    // called.
    EXPECT_FALSE(storage.Exists(Path()));

    SaveData changed = savetest::Unusual();
    ASSERT_TRUE(Save(changed));
    EXPECT_EQ(savetest::ReadFile(Path()), SaveLoad::Encode(changed));
    EXPECT_FALSE(storage.Exists(Path() + ".tmp"));

    auto second = Load();
    EXPECT_EQ(second.outcome, SaveLoad::LoadOutcome::Loaded);
    EXPECT_EQ(Describe(second.saveData), Describe(changed));
    // Covers both loads: neither a missing file nor a good one is worth a log entry.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveFile, ShorterRecordLeavesNoStaleBytes) {
    // If a shorter record were written over this file in place without cutting it, 0xAB bytes
    // would remain after the message end.
    std::vector<uint8_t> longer(4096, 0xAB);
    savetest::WriteFile(Path(), longer);
    ASSERT_TRUE(Save(SaveData(kCreated)));
    EXPECT_EQ(savetest::ReadFile(Path()), SaveLoad::Encode(SaveData(kCreated)));
}

TEST_F(SaveFile, WritesTemporaryFileFlushesRenamesThenFlushesTheFolder) {
    ASSERT_TRUE(Save(SaveData(kCreated)));
    const std::string folder = std::filesystem::path(dir.Path()).filename().string();
    // The content is flushed before the rename so that the name VEXOSF cannot come to stand for a
    // file whose data never reached the disk. The folder is flushed last because the rename itself
    // is a change to the folder.
    const std::vector<std::string> inOrder = {"create VEXOSF.tmp",        "write VEXOSF.tmp",
                                              "flush VEXOSF.tmp",         "close VEXOSF.tmp",
                                              "rename VEXOSF.tmp VEXOSF", "flush-folder " + folder};
    // Forgets the calls of the first save. The second one, which replaces an existing file, is the
    // one compared with the list.
    files.calls.clear();
    const SaveData old = savetest::Unusual();
    ASSERT_TRUE(Save(old));
    EXPECT_EQ(files.Writes(), inOrder);

    // A failure at each step before the rename leaves the old file whole and no leftover;
    // the file is closed whatever failed.
    for (const char* step : {"create", "write", "flush", "close", "rename"}) {
        SCOPED_TRACE(step);
        files.calls.clear();
        // Nothing heals the faults between turns, so each has to be used up by the one Save below.
        // A create fault still active in the next turn would give a message about create where
        // write is expected.
        files.Add({step, "", "Input/output error", 1});
        std::string error;
        EXPECT_FALSE(SaveLoad::Save(storage, SaveData(kCreated), "VEXOSF", error));
        // Only a failed create has the file name in front: "VEXOSF.tmp: create: Input/output
        // error" against "write: Input/output error".
        EXPECT_EQ(error, (std::string(step) == "create" ? "VEXOSF.tmp: " : "") + std::string(step) +
                             ": Input/output error");
        EXPECT_EQ(savetest::ReadFile(Path()), SaveLoad::Encode(old));
        EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
        const auto writes = files.Writes();
        EXPECT_EQ(std::count(writes.begin(), writes.end(), "flush-folder " + folder), 0);
        // After a failed create there is no open file to close. In the other turns exactly one
        // close is expected, also when the close is what failed, so it must not be tried again.
        if (std::string(step) != "create") {
            EXPECT_EQ(std::count(writes.begin(), writes.end(), "close VEXOSF.tmp"), 1);
        }
    }
    // Once renamed, the new record is in place and whole: a folder that cannot be flushed
    // does not make the save a failure.
    files.Add({"flush-folder", "", "Invalid argument", 1});
    // Differs from old in one score, so the comparison at the end can tell the new record from the
    // one it replaces.
    SaveData next = old;
    next.scoreMatchEndless = 77;
    EXPECT_TRUE(Save(next));
    EXPECT_EQ(savetest::ReadFile(Path()), SaveLoad::Encode(next));
}

TEST_F(SaveFile, StaleTemporaryFileIsRemovedAtLoad) {
    ASSERT_TRUE(Save(savetest::Unusual()));
    // Stands for a save cut off before its rename. The three bytes are no valid record, so the
    // outcome Loaded also shows that the temporary file is not taken for the save.
    savetest::WriteFile(Path() + ".tmp", {1, 2, 3});
    EXPECT_EQ(Load().outcome, SaveLoad::LoadOutcome::Loaded);
    EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
    EXPECT_TRUE(log.Contains("Removed " + Path() + ".tmp, left by a save that did not finish"));
}

TEST_F(SaveFile, FileThatCannotBeReadIsLeftUntouched) {
    const auto good = SaveLoad::Encode(savetest::Unusual());
    // In each case the save may still be of value or cannot be moved, so the outcome must be
    // Unreadable, with initial values in memory and the disk left as it was. The lambdas work on
    // the fixture and on good by reference, so they are valid only within this test.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* problem;
    } cases[] = {
        {"read error",
         [&] {
             savetest::WriteFile(Path(), good);
             files.Add({"read", "VEXOSF", "Input/output error"});
         },
         "cannot be read (read: Input/output error)"},
        {"no permission",
         [&] {
             savetest::WriteFile(Path(), good);
             files.Add({"read", "VEXOSF", "Permission denied"});
         },
         "cannot be read (read: Permission denied)"},
        {"folder denies a look",
         [&] {
             savetest::WriteFile(Path(), good);
             files.Add({"kind", "VEXOSF", "Permission denied"});
         },
         "cannot be reached"},
        {"a folder of that name", [&] { std::filesystem::create_directory(Path()); },
         "is a folder, not a file"},
        {"bad bytes that cannot be moved aside",
         [&] {
             // Here reading works and decoding fails, so Load tries to move the file aside and
             // that fails as well. It must not report MovedAside while the bad file still stands
             // at the save's name.
             savetest::WriteFile(Path(), {'j', 'u', 'n', 'k'});
             files.Add({"move-aside", "", "Read-only file system"});
         },
         "could not be kept aside (move-aside: Read-only file system)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left, which may be a folder, hence remove_all. Healing and
        // clearing the log must also come before arrange, which adds the fault for this turn.
        std::filesystem::remove_all(Path());
        files.Heal();
        log.Clear();
        c.arrange();
        const bool folder = std::filesystem::is_directory(Path());
        // A folder has no bytes to compare, so that case checks only that the folder is still
        // there.
        const auto before = folder ? std::vector<uint8_t>() : savetest::ReadFile(Path());
        auto result = Load();
        EXPECT_EQ(result.outcome, SaveLoad::LoadOutcome::Unreadable);
        EXPECT_NE(result.problem.find(c.problem), std::string::npos) << result.problem;
        EXPECT_EQ(Describe(result.saveData), Describe(SaveData(kCreated)));
        if (folder)
            EXPECT_TRUE(std::filesystem::is_directory(Path()));
        else
            EXPECT_EQ(savetest::ReadFile(Path()), before);
        EXPECT_FALSE(std::filesystem::exists(Path() + ".bad"));
    }
}

namespace {
// Offsets at which the records of our own file begin, counted from its layout: header (17),
// library, class with member names and types, member values (74 bytes: two date-times,
// three integers, six booleans, eight references), eight arrays (six of ten Int32, one of
// ten Single, one of ten Boolean), message end.
std::vector<size_t> RecordStarts(const std::vector<uint8_t>& good) {
    // Works back from the end, where each record has a known size, so the length of the class
    // record with its names is not needed. Sorted, the result has 13 entries: header, library,
    // class, member values, eight arrays, message end. BadFiles relies on those positions, such as
    // starts[4] for the first array.
    std::vector<size_t> starts;
    size_t end = good.size() - 1;  // message end
    starts.push_back(end);
    // Kind byte 1, id 4, length 4 and element type 1 make a 10-byte head; ten one-byte booleans
    // bring it to 20.
    end -= 20;  // Boolean array
    starts.push_back(end);
    for (int i = 0; i < 7; ++i) {  // the Single and Int32 arrays, each 10 + 40 bytes
        end -= 50;
        starts.push_back(end);
    }
    // The 74 bytes are 2 * 8 for the date-times, 3 * 4 for the integers, 6 for the booleans and 8
    // * 5 for the references, each a kind byte and an id.
    starts.push_back(end - 74);                                              // member values
    // Kind byte, library id and a one-byte length stand before the library name. The single length
    // byte holds only for names of up to 127 bytes; a longer one would shift this offset.
    starts.push_back(17 + 1 + 4 + 1 + std::strlen(SaveLoad::kLibraryName));  // class record
    starts.push_back(17);                                                    // library record
    starts.push_back(0);
    std::sort(starts.begin(), starts.end());
    return starts;
}

struct BadFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<BadFile> BadFiles() {
    const auto good = SaveLoad::Encode(savetest::Unusual());
    std::vector<BadFile> files;
    files.push_back({"empty", {}});
    const auto starts = RecordStarts(good);
    // These checks tie the computed offsets to the real bytes. If the layout changes they fail
    // here, before the patches below quietly damage something other than what their names say.
    EXPECT_EQ(good[starts[1]], 12);              // library
    EXPECT_EQ(good[starts[2]], 5);               // class with members and types
    EXPECT_EQ(good[starts[3] + 8 + 12 + 5], 9);  // the first array member's reference
    for (size_t i = 4; i < starts.size(); ++i)
        EXPECT_EQ(good[starts[i]], i + 1 < starts.size() ? 15 : 11);
    for (size_t at : starts) {
        // A cut at 0 gives the empty file, which is already in the list.
        if (at == 0) continue;
        files.push_back({"cut before the record at " + std::to_string(at),
                         {good.begin(), good.begin() + static_cast<long>(at)}});
        // Three bytes into a record falls within its first id or count. The message end is a
        // single byte with nothing after it, so it has no inside cut.
        if (at + 3 < good.size())
            files.push_back({"cut inside the record at " + std::to_string(at),
                             {good.begin(), good.begin() + static_cast<long>(at) + 3}});
    }
    // Overwrites bytes in a copy and keeps the length, so at plus the patch must lie within the
    // file.
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        auto b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    files.push_back({"wrong header", patched(0, {1})});
    // Offset 9 comes after the kind byte and two Int32 ids, 1 + 4 + 4, and is the low byte of the
    // major version.
    files.push_back({"version 9", patched(9, {9})});
    files.push_back(
        {"another class", Record(
                              {{"bMusic", kBool}}, [](Writer& w) { w.Byte(1); }, "Settings")});
    // The first array's length (after its record kind and id) made huge.
    files.push_back({"huge array length", patched(starts[4] + 5, {0xFF, 0xFF, 0xFF, 0x7F})});
    // String lengths are stored seven bits to a byte, lowest first: four FF bytes give 28 set bits
    // and 07 adds three more, making 2147483647. The patch starts at the length byte and runs on
    // over the first four characters of the name.
    files.push_back({"huge string length", patched(starts[1] + 5, {0xFF, 0xFF, 0xFF, 0xFF, 0x07})});
    // The first array member's reference (after a date-time, three integers and five
    // booleans, and its record kind) pointed back at the root record.
    files.push_back(
        {"array refers to the root", patched(starts[3] + 8 + 12 + 5 + 1, {1, 0, 0, 0})});
    // Array 3 holds a reference to itself. A reader that followed references without limit would
    // not come back from this one.
    files.push_back({"self-containing array", ArrayMember("extraIntVars", [](Writer& w) {
                         w.ArraySingleObject(3, 1);
                         w.MemberReference(3);
                     })});
    files.push_back({"unknown record kind", patched(good.size() - 1, {0x30})});
    files.push_back({"method call record", patched(starts[4], {21})});
    // The record itself is whole and ends properly; one extra byte after the message end is enough
    // to refuse the file.
    auto trailing = good;
    trailing.push_back(0);
    files.push_back({"data after the end", trailing});
    files.push_back(
        {"wrong member type", Record({{"bSound", kInt}}, [](Writer& w) { w.Int32(0); })});
    // One byte over the limit, so the case sits right at the boundary.
    files.push_back(
        {"too large to be a save file", std::vector<uint8_t>(SaveLoad::kMaxFileBytes + 1, 0)});
    return files;
}
}  // namespace

TEST_F(SaveFile, BadFilesAreKeptAsideWithoutReplacingAnEarlierCopy) {
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        log.Clear();
        // Each turn must find .bad taken and .bad.2 free. Without this removal the copy from the
        // turn before would push the next one on to another name.
        std::filesystem::remove(Path() + ".bad.2");
        savetest::WriteFile(Path() + ".bad", {'o', 'l', 'd'});
        savetest::WriteFile(Path(), bad.bytes);

        auto result = Load();
        EXPECT_EQ(result.outcome, SaveLoad::LoadOutcome::MovedAside);
        EXPECT_EQ(Describe(result.saveData), Describe(SaveData(kCreated)));
        EXPECT_TRUE(LogHasErrorWith("Save file " + Path()));
        EXPECT_TRUE(LogHasErrorWith("keeping the old file as " + Path() + ".bad.2"));
        EXPECT_FALSE(storage.Exists(Path()));
        EXPECT_EQ(savetest::ReadFile(Path() + ".bad"), (std::vector<uint8_t>{'o', 'l', 'd'}));
        // The kept copy has to be the bad file byte for byte, including the empty one and the
        // oversized one.
        EXPECT_EQ(savetest::ReadFile(Path() + ".bad.2"), bad.bytes);

        // The fresh record then goes to disk and reads back.
        ASSERT_TRUE(Save(result.saveData));
        EXPECT_EQ(Load().outcome, SaveLoad::LoadOutcome::Loaded);
    }
}

TEST_F(SaveFile, EveryBadStartKeepsItsOwnCopy) {
    for (int run = 1; run <= 3; ++run) {
        // Each run writes different bytes, "bad1" to "bad3", so the copies can be told apart. The
        // first goes to .bad and the numbering then starts at 2, so there is no .bad.1.
        savetest::WriteFile(Path(), {'b', 'a', 'd', static_cast<uint8_t>('0' + run)});
        EXPECT_EQ(Load().outcome, SaveLoad::LoadOutcome::MovedAside);
    }
    EXPECT_EQ(savetest::ReadFile(Path() + ".bad"), (std::vector<uint8_t>{'b', 'a', 'd', '1'}));
    EXPECT_EQ(savetest::ReadFile(Path() + ".bad.2"), (std::vector<uint8_t>{'b', 'a', 'd', '2'}));
    EXPECT_EQ(savetest::ReadFile(Path() + ".bad.3"), (std::vector<uint8_t>{'b', 'a', 'd', '3'}));
}

TEST_F(SaveFile, GoodFileIsNotMovedAside) {
    ASSERT_TRUE(Save(savetest::Unusual()));
    EXPECT_EQ(Load().outcome, SaveLoad::LoadOutcome::Loaded);
    EXPECT_TRUE(storage.Exists(Path()));
    EXPECT_FALSE(storage.Exists(Path() + ".bad"));
}

TEST(SaveFolder, WithoutOneGivenTheSaveLivesInTheStudiosFolderForThisGame) {
    savetest::TempDir home;
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. After this, saved only
    // tells whether the variable was set at all, which an empty string could not show.
    std::string was = saved ? saved : "";
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    // Must be built while the variable points at the temporary home. The old value is put back
    // straight after, before any check, so later tests in the same process do not see the change.
    Storage storage;
    if (saved)
        setenv("XDG_DATA_HOME", was.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(storage.DataDirectory(), home.Path() + "/ThreeHandsStudio/JanKenBeat");
    // The test made only the temporary home, so both levels below it must have been created by
    // Storage.
    EXPECT_TRUE(std::filesystem::is_directory(storage.DataDirectory()));
}
