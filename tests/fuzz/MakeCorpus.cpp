// Writes the fuzzer's seed corpus of good and bad save files into the directory given as
// the only argument. Files written by .NET's BinaryFormatter (through tests/mono) are kept
// in the corpus beside these.
#include <cstdio>
#include <string>
#include <vector>

#include "core/SaveLoad.h"
#include "platform/nrbf/NrbfWriter.h"

using namespace nrbf;

namespace {

// Set by main before the first Put, which prefixes it to each file name.
std::string dir;

// A file that cannot be opened is reported and skipped, so the remaining seeds are still written.
void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = dir + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Changes some members and leaves others at their initial values. The floats are multiples of one
// half, 0 to 4.5, which binary represents exactly.
SaveData Busy() {
    SaveData s(DateTime::Make(638515766731234567, DateTimeKind::Local));
    s.extraDateTime = DateTime::Make(5, DateTimeKind::Utc);
    s.scoreNormalEndless = 123;
    s.scoreInvertedEndless = -1;
    s.bSound = false;
    s.bVersusTutorialShown = true;
    for (int i = 0; i < 10; ++i) {
        s.singleNormalScores[i] = i;
        s.extraFloatVars[i] = 0.5f * static_cast<float>(i);
        s.extraBoolVars[i] = i % 2 == 0;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    dir = argv[1];
    // Only the date is given here. These bytes are also the base for the cut and wrong-header
    // files below.
    const auto fresh =
        SaveLoad::Encode(SaveData(DateTime::Make(638700000000000000, DateTimeKind::Local)));
    const auto busy = SaveLoad::Encode(Busy());
    Put("good-fresh", fresh);
    Put("good-busy", busy);

    {  // members without types, a general array, a string member
        Writer w;
        w.SerializationHeader(1);
        w.BinaryLibrary(2, "Other");
        // Values must follow in this order. As no types are declared, each value carries its own:
        // the primitives are written typed, the array and the string as full records.
        const std::string_view names[] = {"scoreMatchEndless", "extraIntVars", "note", "bMusic"};
        w.ClassWithMembers(1, "SaveData", names, 2);
        w.MemberPrimitiveTyped(int32_t{9});
        // Twelve elements, two more than the ten that Busy fills in its arrays.
        const int32_t length[] = {12};
        // The element type is stated once here, so the integers that follow are written bare.
        w.BinaryArray(3, BinaryArrayType::Single, length, {}, MemberType::Of(PrimitiveType::Int32));
        for (int i = 0; i < 12; ++i) w.Int32(i);
        w.BinaryObjectString(4, "hello");
        w.MemberPrimitiveTyped(false);
        w.MessageEnd();
        Put("good-untyped", w.Take());
    }
    {  // the root reusing metadata; an object array with runs of nulls; a nested struct
        Writer w;
        w.SerializationHeader(1);
        w.BinaryLibrary(2, "L");
        const MemberInfo m[] = {{"scoreInvertedEndless", MemberType::Of(PrimitiveType::Int32)},
                                {"extra", MemberType::Kind(BinaryType::ObjectArray)},
                                {"point", MemberType::ClassOf("P", 2)}};
        // Object 5 comes first and carries the class layout; the header names object 1 as the
        // root, which borrows that layout through ClassWithId. Object 5 itself holds 1 and two
        // nulls.
        w.ClassWithMembersAndTypes(5, "SaveData", m, 2);
        w.Int32(1);
        w.ObjectNull();
        w.ObjectNull();
        w.ClassWithId(1, 5);
        w.Int32(2);
        // A forward reference: array 6 is written only after the root's last member.
        w.MemberReference(6);
        const MemberInfo p[] = {{"x", MemberType::Of(PrimitiveType::Double)}};
        // The struct is written inline as the root's third member, with its own layout because P
        // has not appeared before.
        w.ClassWithMembersAndTypes(7, "P", p, 2);
        w.Primitive(1.0);
        // The 300 slots are 10 nulls, one reference and 289 nulls. The two runs lie on either side
        // of 255, the most that the format's one-byte null count can hold.
        w.ArraySingleObject(6, 300);
        w.ObjectNullMultiple(10);
        // Points back at the root, which itself refers to this array, so the object graph has a
        // cycle.
        w.MemberReference(1);
        w.ObjectNullMultiple(289);
        w.MessageEnd();
        Put("good-reused-metadata", w.Take());
    }
    {  // a string array and a system class
        Writer w;
        w.SerializationHeader(1);
        // A system class belongs to no library record, so none is written.
        const MemberInfo m[] = {{"_items", MemberType::Kind(BinaryType::StringArray)},
                                {"_size", MemberType::Of(PrimitiveType::Int32)}};
        w.SystemClassWithMembersAndTypes(1, "System.Collections.Generic.List`1[[System.String]]",
                                         m);
        w.MemberReference(2);
        w.Int32(2);
        // Four slots: the string "a", a second reference to that same string, and a run of two
        // nulls.
        w.ArraySingleString(2, 4);
        w.BinaryObjectString(3, "a");
        w.MemberReference(3);
        w.ObjectNullMultiple(2);
        w.MessageEnd();
        Put("other-class-list", w.Take());
    }
    // Bad files.
    Put("bad-empty", {});
    // The header record is 17 bytes long, so nine bytes stop it after its two ids and before the
    // version numbers.
    Put("bad-cut-header", {fresh.begin(), fresh.begin() + 9});
    Put("bad-cut-class", {fresh.begin(), fresh.begin() + 200});
    Put("bad-cut-arrays", {fresh.begin(), fresh.end() - 30});
    auto wrongHeader = fresh;
    // The first byte is the record type, 0 for a header; 1 announces a ClassWithId record instead.
    wrongHeader[0] = 1;
    Put("bad-header", wrongHeader);
    auto trailing = busy;
    // 0x0B is the type byte of the end record, so a second end follows a complete document.
    trailing.push_back(0x0B);
    Put("bad-trailing", trailing);
    {
        Writer w;
        w.SerializationHeader(1);
        // A few bytes claim 2147483647 elements, and a single null run accounts for them all, so
        // the element count says nothing about the input's size.
        w.ArraySingleObject(1, 0x7FFFFFFF);
        w.ObjectNullMultiple(0x7FFFFFFF);
        w.MessageEnd();
        Put("bad-huge-nulls", w.Take());
    }
    {
        Writer w;
        w.SerializationHeader(1);
        // Each array has one slot, filled by the next array record. That nests arrays 1 to 80
        // inside one another, and the final null fills the innermost.
        for (int i = 0; i < 80; ++i) w.ArraySingleObject(1 + i, 1);
        w.ObjectNull();
        w.MessageEnd();
        Put("bad-deep", w.Take());
    }
    return 0;
}
