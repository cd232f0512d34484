// The MS-NRBF reader on streams written record by record: every record kind of the object
// grammar decodes into the expected objects, and malformed streams fail with a reason.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

using namespace nrbf;

namespace {

// Written under library id 2 and compared with the decoded name, so both sides of the round trip
// use this one constant.
constexpr std::string_view kLib =
    "Game.Library, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// A stream that uses every record kind the reader accepts.
//   1 Game.Player (typed)      root, with an inline string, boxed double, inline struct,
//                               a system struct, a primitive array, object and string arrays
//   7 Game.Point (typed)       inline in member "position"
//   8 System.Version (typed)   inline in member "version"
//  11 Game.Point (ClassWithId) an element of the object array, reusing 7's metadata
//  12 Game.Tag (untyped)       an element of the object array
//  13 System.Guid (untyped)    an element of the object array
//  20..24 arrays: primitive, object (with null runs), string, rectangular, jagged-offset
std::vector<uint8_t> EveryRecordKind() {
    // Order matters here: the header names object 1 as the root, and library 2 must be defined
    // before the class record that refers to it.
    Writer w;
    w.SerializationHeader(1);
    w.BinaryLibrary(2, kLib);
    // The declared type decides how a value is stored. Primitive members are bare bytes with no
    // record around them, while strings, classes, arrays and objects are records of their own. The
    // values written after the class record must therefore follow this list exactly, in order and
    // in type.
    const MemberInfo player[] = {
        {"level", MemberType::Of(PrimitiveType::Int32)},
        {"name", MemberType::Kind(BinaryType::String)},
        {"boxed", MemberType::Kind(BinaryType::Object)},
        {"position", MemberType::ClassOf("Game.Point", 2)},
        {"version", MemberType::SystemClassOf("System.Version")},
        {"scores", MemberType::ArrayOf(PrimitiveType::Int16)},
        {"things", MemberType::Kind(BinaryType::ObjectArray)},
        {"tags", MemberType::Kind(BinaryType::StringArray)},
        {"grid", MemberType::Kind(BinaryType::Object)},
        {"jagged", MemberType::Kind(BinaryType::Object)},
        {"nothing", MemberType::Kind(BinaryType::Object)},
        {"when", MemberType::Of(PrimitiveType::DateTime)},
        {"span", MemberType::Of(PrimitiveType::TimeSpan)},
        {"money", MemberType::Of(PrimitiveType::Decimal)},
        {"letter", MemberType::Of(PrimitiveType::Char)},
        {"ratio", MemberType::Of(PrimitiveType::Double)},
        {"small", MemberType::Of(PrimitiveType::SByte)},
        {"big", MemberType::Of(PrimitiveType::UInt64)},
    };
    w.ClassWithMembersAndTypes(1, "Game.Player", player, 2);
    w.Int32(-7);                          // level
    w.BinaryObjectString(3, "Akira 明");  // name
    // The member is declared as Object, so the number has to carry its own type tag; a bare double
    // would be read as a record kind.
    w.MemberPrimitiveTyped(2.5);          // boxed
    const MemberInfo point[] = {{"x", MemberType::Of(PrimitiveType::Single)},
                                {"y", MemberType::Of(PrimitiveType::Single)}};
    // Besides giving the member its value, this record defines the layout that ClassWithId(11, 7)
    // uses again further down.
    w.ClassWithMembersAndTypes(7, "Game.Point", point, 2);  // position
    w.Primitive(1.5f);
    w.Primitive(-2.0f);
    const MemberInfo version[] = {{"_Major", MemberType::Of(PrimitiveType::Int32)},
                                  {"_Minor", MemberType::Of(PrimitiveType::Int32)}};
    w.SystemClassWithMembersAndTypes(8, "System.Version", version);  // version
    w.Int32(4);
    w.Int32(2);
    // Ids 20 to 24 are not defined yet. The arrays follow at the top level once the root's last
    // member is written, so these are all forward references.
    w.MemberReference(20);  // scores
    w.MemberReference(21);  // things
    w.MemberReference(22);  // tags
    w.MemberReference(23);  // grid
    w.MemberReference(24);  // jagged
    w.ObjectNull();         // nothing
    w.Primitive(DateTime::Make(630822816000000000, DateTimeKind::Local));
    w.Primitive(TimeSpan{-36000000000});
    w.Primitive(Decimal{"-12.50"});
    w.Primitive(Char{U'€'});
    w.Primitive(-0.25);
    w.Primitive(int8_t{-128});
    w.Primitive(uint64_t{UINT64_MAX});

    const int16_t scores[] = {1, -2, 32767};
    std::vector<Value> scoreValues(std::begin(scores), std::end(scores));
    w.ArraySinglePrimitive(20, PrimitiveType::Int16, scoreValues);

    // The length promises 600 elements, and the records below must add up to exactly that. By
    // index: 0 to 2 are the three class instances, 3 to 502 nulls, 503 the array itself, 504 true,
    // 505 the root, 506 null, 507 and 508 numbers, 509 to 599 nulls.
    w.ArraySingleObject(21, 600);
    w.ClassWithId(11, 7);  // a second Game.Point
    w.Primitive(3.0f);
    w.Primitive(4.0f);
    const std::string_view tagMembers[] = {"label", "weight"};
    // A library record may stand between two elements and does not count as one, so Game.Tag still
    // lands at index 1.
    w.BinaryLibrary(9, "Other.Library");
    // This record kind names the members but gives no types, so each value has to be a full
    // record: a string object and a typed primitive.
    w.ClassWithMembers(12, "Game.Tag", tagMembers, 9);
    w.BinaryObjectString(14, "gold");
    w.MemberPrimitiveTyped(int64_t{1} << 40);
    const std::string_view guidMembers[] = {"_a"};
    w.SystemClassWithMembers(13, "System.Guid", guidMembers);
    w.MemberPrimitiveTyped(uint32_t{0xDEADBEEF});
    w.ObjectNullMultiple(200);
    w.ObjectNullMultiple(300);  // more than a byte: the long form
    w.MemberReference(21);      // the array holds itself
    w.MemberPrimitiveTyped(true);
    w.MemberReference(1);  // and the root
    w.ObjectNull();
    w.MemberPrimitiveTyped(uint16_t{65535});
    w.MemberPrimitiveTyped(uint8_t{255});
    // 200 + 300 nulls plus 9 other elements are 509; 91 more nulls end the array.
    w.ObjectNullMultiple(91);

    w.ArraySingleString(22, 3);
    // Points back to the string that was written inline as the root's name, so two places share
    // one object.
    w.MemberReference(3);
    w.ObjectNull();
    w.BinaryObjectString(15, "");

    const int32_t gridLengths[] = {2, 3};
    w.BinaryArray(23, BinaryArrayType::Rectangular, gridLengths, {},
                  MemberType::Of(PrimitiveType::Int32));
    // The 2 by 3 elements are stored as one flat run with the last index moving fastest: 0, 10, 20
    // for the first row, then 30, 40, 50.
    for (int i = 0; i < 6; ++i) w.Int32(i * 10);

    // One dimension of two elements whose first index is 5. The elements are themselves Int32
    // arrays: one is referenced before it is defined, the other is null.
    const int32_t jaggedLength[] = {2};
    const int32_t jaggedBound[] = {5};
    w.BinaryArray(24, BinaryArrayType::JaggedOffset, jaggedLength, jaggedBound,
                  MemberType::ArrayOf(PrimitiveType::Int32));
    w.MemberReference(25);
    w.ObjectNull();
    const int32_t inner[] = {9, 8};
    w.ArraySinglePrimitive(25, inner);
    w.MessageEnd();
    return w.Take();
}

// Looks a value up in the document, following a reference if it is one, and returns it as a T. A
// missing object or wrong type fails the test but returns an empty T, so the caller has a valid
// reference and the remaining checks still run.
template <class T>
const T& As(const Document& doc, const Value& v) {
    const T* t = doc.ResolveAs<T>(v);
    EXPECT_NE(t, nullptr);
    static const T empty{};
    return t ? *t : empty;
}

}  // namespace

TEST(NrbfReader, DecodesEveryRecordKind) {
    auto bytes = EveryRecordKind();
    DecodeResult r = Decode(bytes);
    // Stops the test here on failure, because everything below reads through the document pointer.
    ASSERT_TRUE(r) << r.error << " at " << r.offset;
    const Document& doc = *r.document;

    EXPECT_EQ(doc.RootId(), 1);
    ASSERT_NE(doc.LibraryName(2), nullptr);
    EXPECT_EQ(*doc.LibraryName(2), kLib);
    EXPECT_EQ(*doc.LibraryName(9), "Other.Library");

    const auto& root = std::get<ClassObject>(*doc.Root());
    EXPECT_EQ(root.ClassName(), "Game.Player");
    EXPECT_EQ(root.info->libraryId, 2);
    // Value is a variant, so equality compares the stored type as well as the number: -7 held as
    // an Int64 would not match.
    EXPECT_EQ(*root.Member("level"), Value(int32_t{-7}));
    EXPECT_EQ(As<StringObject>(doc, *root.Member("name")).value, "Akira 明");
    EXPECT_EQ(*root.Member("boxed"), Value(2.5));

    const auto& position = As<ClassObject>(doc, *root.Member("position"));
    EXPECT_EQ(position.ClassName(), "Game.Point");
    EXPECT_EQ(*position.Member("x"), Value(1.5f));
    EXPECT_EQ(*position.Member("y"), Value(-2.0f));

    const auto& version = As<ClassObject>(doc, *root.Member("version"));
    EXPECT_TRUE(version.info->systemClass);
    EXPECT_EQ(*version.Member("_Minor"), Value(int32_t{2}));

    const auto& scores = As<ArrayObject>(doc, *root.Member("scores"));
    EXPECT_TRUE(scores.IsPrimitiveVector(PrimitiveType::Int16));
    EXPECT_EQ(scores.elements, (std::vector<Value>{int16_t{1}, int16_t{-2}, int16_t{32767}}));

    const auto& things = As<ArrayObject>(doc, *root.Member("things"));
    ASSERT_EQ(things.elements.size(), 600u);
    const auto& second = As<ClassObject>(doc, things.elements[0]);
    EXPECT_EQ(second.info, position.info);  // metadata shared, not copied
    EXPECT_EQ(*second.Member("y"), Value(4.0f));
    const auto& tag = As<ClassObject>(doc, things.elements[1]);
    // Without declared types the values must still come out typed, which the string and the Int64
    // below confirm.
    EXPECT_FALSE(tag.info->hasMemberTypes);
    EXPECT_EQ(As<StringObject>(doc, *tag.Member("label")).value, "gold");
    EXPECT_EQ(*tag.Member("weight"), Value(int64_t{1} << 40));
    EXPECT_EQ(*As<ClassObject>(doc, things.elements[2]).Member("_a"), Value(uint32_t{0xDEADBEEF}));
    // The runs of 200 and 300 are expanded into single null elements, so later elements keep their
    // true index.
    for (size_t i = 3; i < 503; ++i)
        ASSERT_TRUE(std::holds_alternative<std::monostate>(things.elements[i])) << i;
    EXPECT_EQ(doc.Resolve(things.elements[503]), doc.Find(21));  // a cycle is fine
    EXPECT_EQ(things.elements[504], Value(true));
    EXPECT_EQ(doc.Resolve(things.elements[505]), doc.Root());
    EXPECT_EQ(things.elements[507], Value(uint16_t{65535}));
    EXPECT_EQ(things.elements[508], Value(uint8_t{255}));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(things.elements[599]));

    const auto& tags = As<ArrayObject>(doc, *root.Member("tags"));
    EXPECT_EQ(tags.kind, ArrayKind::SingleString);
    EXPECT_EQ(As<StringObject>(doc, tags.elements[0]).value, "Akira 明");
    EXPECT_EQ(As<StringObject>(doc, tags.elements[2]).value, "");

    const auto& grid = As<ArrayObject>(doc, *root.Member("grid"));
    EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 3}));
    // The elements are Int32, but a two-dimensional array does not count as a primitive vector.
    EXPECT_FALSE(grid.IsPrimitiveVector(PrimitiveType::Int32));
    // Flat index 5 is row 1, column 2, the last of the six values.
    EXPECT_EQ(grid.elements[5], Value(int32_t{50}));

    const auto& jagged = As<ArrayObject>(doc, *root.Member("jagged"));
    EXPECT_EQ(jagged.lowerBounds, std::vector<int32_t>{5});
    EXPECT_EQ(As<ArrayObject>(doc, jagged.elements[0]).elements[1], Value(int32_t{8}));

    // A member that is present but null gives a pointer to an empty Value, while an unknown name,
    // checked at the end, gives a null pointer.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*root.Member("nothing")));
    auto when = std::get<DateTime>(*root.Member("when"));
    EXPECT_EQ(when.Ticks(), 630822816000000000);
    EXPECT_EQ(when.Kind(), DateTimeKind::Local);
    EXPECT_EQ(*root.Member("span"), Value(TimeSpan{-36000000000}));
    EXPECT_EQ(*root.Member("money"), Value(Decimal{"-12.50"}));
    EXPECT_EQ(*root.Member("letter"), Value(Char{U'€'}));
    EXPECT_EQ(*root.Member("ratio"), Value(-0.25));
    EXPECT_EQ(*root.Member("small"), Value(int8_t{-128}));
    EXPECT_EQ(*root.Member("big"), Value(uint64_t{UINT64_MAX}));
    EXPECT_EQ(root.Member("missing"), nullptr);
}

TEST(NrbfWriter, EncodesFieldsAsTheFormatDefines) {
    Writer w;
    w.SerializationHeader(1);
    // Seventeen bytes: record kind 0, then four little-endian Int32 values, namely root id 1,
    // header id -1, major version 1 and minor version 0.
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0,
                                               0, 0, 0}));
    // String lengths in 7-bit groups.
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    // The lengths sit on both sides of each size step. Seven bits fit in a byte, with the top bit
    // saying that more follow: 127 is the last one-byte length, and 128 becomes 0x80 (low bits
    // zero, more to come) and 0x01. 16383 is the last that fits in two bytes.
    for (const Case& c : {Case{0, {0x00}}, Case{127, {0x7F}}, Case{128, {0x80, 0x01}},
                          Case{16383, {0xFF, 0x7F}}, Case{16384, {0x80, 0x80, 0x01}}}) {
        Writer s;
        s.LengthPrefixedString(std::string(c.length, 'a'));
        std::vector<uint8_t> prefix(s.Bytes().begin(), s.Bytes().begin() + c.prefix.size());
        EXPECT_EQ(prefix, c.prefix) << c.length;
        EXPECT_EQ(s.Bytes().size(), c.prefix.size() + c.length);
    }
    // DateTime: ticks in the low 62 bits, kind in the top two.
    Writer d;
    d.Primitive(DateTime::Make(1, DateTimeKind::Local));
    // Local is kind 2, which puts 0x80 in the highest byte; being little-endian, the tick count
    // comes first and the kind last.
    EXPECT_EQ(d.Bytes(), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0x80}));
    // Both kind bits set, the value 3, reads as Local too, and neither bit leaks into the ticks.
    EXPECT_EQ(DateTime{0xC000000000000005}.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime{0xC000000000000005}.Ticks(), 5);
    // Char as UTF-8, Decimal as text.
    Writer c;
    c.Primitive(Char{U'é'});
    c.Primitive(Decimal{"1.5"});
    // The Char is written as its two UTF-8 bytes with no length in front, while the Decimal is a
    // string with its length, 3, before it.
    EXPECT_EQ(c.Bytes(), (std::vector<uint8_t>{0xC3, 0xA9, 3, '1', '.', '5'}));
}

// Bad streams. Each starts from a header and is finished by the case's own records.
namespace {
// One row of the table. The body writes everything after the header, including the message end
// where the case wants one. Cases that test the header itself set the last field to false and
// write their own, or none.
struct BadCase {
    const char* name;
    std::function<void(Writer&)> body;  // records after the header
    const char* error;                  // a part of the expected message
    bool header = true;
};

// Kept at namespace scope because several cases share it as the layout of their smallest class.
const MemberInfo kOneInt[] = {{"v", MemberType::Of(PrimitiveType::Int32)}};

// Writes a small valid body: library 2 and one class holding the number 5. With the default id it
// is the root that the header names, so whatever a case adds afterwards is the only thing wrong
// with the stream.
void IntClass(Writer& w, int32_t id = 1) {
    w.BinaryLibrary(2, "L");
    w.ClassWithMembersAndTypes(id, "C", kOneInt, 2);
    w.Int32(5);
}

// A class whose one member (declared type t) holds what body writes.
void OneMember(Writer& w, MemberType t, const std::function<void(Writer&)>& value) {
    w.BinaryLibrary(2, "L");
    const MemberInfo m[] = {{"m", t}};
    // The object has id 1, so it serves as the root. The message end is left to the caller, since
    // some cases fail before they get that far.
    w.ClassWithMembersAndTypes(1, "C", m, 2);
    value(w);
}

// n object arrays, each the only element of the one before.
void Nested(Writer& w, int n) {
    // Ids run from 1 to n, which makes the outermost array the root. Each array has a single
    // element, so the next record is always read one level deeper, and the final null fills the
    // innermost.
    for (int i = 0; i < n; ++i) w.ArraySingleObject(1 + i, 1);
    w.ObjectNull();
}

// Except where the fault is in the header or the ending, each row is well formed up to the one
// broken rule, so that the expected message can come from that rule alone. When adding a row, keep
// its name distinct after punctuation is replaced, because test names are made from it.
const BadCase kBadCases[] = {
    {"empty input", [](Writer&) {}, "unexpected end", false},
    {"no header",
     [](Writer& w) {
         IntClass(w);
         w.MessageEnd();
     },
     "no header", false},
    {"version 2",
     [](Writer& w) {
         // The arguments are root id, header id, major and minor version; only the major version
         // differs from the default header.
         w.SerializationHeader(1, -1, 2, 0);
         IntClass(w);
         w.MessageEnd();
     },
     "version", false},
    {"no message end", [](Writer& w) { IntClass(w); }, "unexpected end"},
    {"data after the end",
     [](Writer& w) {
         IntClass(w);
         w.MessageEnd();
         // Even a single zero byte after the end is refused.
         w.Byte(0);
     },
     "after the message end"},
    {"unknown record kind",
     [](Writer& w) {
         IntClass(w);
         w.Byte(0xFF);
         w.MessageEnd();
     },
     "unexpected record"},
    {"record kind 18",
     [](Writer& w) {
         IntClass(w);
         w.Byte(18);
         w.MessageEnd();
     },
     "unexpected record"},
    {"method call",
     [](Writer& w) {
         // The record kind is written by hand. The reader knows kinds 21 and 22 well enough to
         // name them in its message, but does not decode them.
         w.Byte(21);
         w.Int32(0x12);
         w.MessageEnd();
     },
     "MethodCall"},
    {"method return",
     [](Writer& w) {
         w.Byte(22);
         w.Int32(0x12);
         w.MessageEnd();
     },
     "MethodReturn"},
    {"second header",
     [](Writer& w) {
         IntClass(w);
         w.SerializationHeader(1);
         w.MessageEnd();
     },
     "unexpected record"},
    {"reference at top level",
     [](Writer& w) {
         IntClass(w);
         w.MemberReference(1);
         w.MessageEnd();
     },
     "unexpected record"},
    {"typed primitive at top level",
     [](Writer& w) {
         IntClass(w);
         w.MemberPrimitiveTyped(int32_t{1});
         w.MessageEnd();
     },
     "unexpected record"},
    {"root not in stream",
     [](Writer& w) {
         // The class is valid but has id 5, while the header says the root is object 1.
         IntClass(w, 5);
         w.MessageEnd();
     },
     "root object 1 not found"},
    {"reference to unknown id",
     [](Writer& w) {
         OneMember(w, MemberType::Kind(BinaryType::Object),
                   [](Writer& v) { v.MemberReference(99); });
         w.MessageEnd();
     },
     "unknown object id 99"},
    {"object id defined twice",
     [](Writer& w) {
         IntClass(w);
         // Object ids are shared by all kinds of object, so a string may not take the id of a
         // class.
         w.BinaryObjectString(1, "again");
         w.MessageEnd();
     },
     "defined twice"},
    {"object id 0",
     [](Writer& w) {
         w.BinaryObjectString(0, "x");
         w.MessageEnd();
     },
     "object id 0"},
    {"library id defined twice",
     [](Writer& w) {
         IntClass(w);
         w.BinaryLibrary(2, "M");
         w.MessageEnd();
     },
     "library id 2 defined twice"},
    {"class of an unknown library",
     [](Writer& w) {
         w.ClassWithMembersAndTypes(1, "C", kOneInt, 7);
         w.Int32(1);
         w.MessageEnd();
     },
     "unknown library id 7"},
    {"member type of an unknown library",
     [](Writer& w) {
         // The class's own library is defined; only the library of the member's declared type is
         // not. The reader has to check it even though the value is null.
         OneMember(w, MemberType::ClassOf("D", 8), [](Writer& v) { v.ObjectNull(); });
         w.MessageEnd();
     },
     "unknown library id 8"},
    {"metadata id not defined",
     [](Writer& w) {
         w.ClassWithId(1, 42);
         w.MessageEnd();
     },
     "metadata id 42"},
    {"member named twice",
     [](Writer& w) {
         w.BinaryLibrary(2, "L");
         const MemberInfo m[] = {{"v", MemberType::Of(PrimitiveType::Int32)},
                                 {"v", MemberType::Of(PrimitiveType::Int32)}};
         w.ClassWithMembersAndTypes(1, "C", m, 2);
         w.Int32(1);
         w.Int32(2);
         w.MessageEnd();
     },
     "appears twice"},
    {"primitive type 4",
     [](Writer& w) { OneMember(w, MemberType::Of(PrimitiveType(4)), [](Writer&) {}); },
     "invalid primitive type 4"},
    {"primitive type Null",
     [](Writer& w) { OneMember(w, MemberType::Of(PrimitiveType::Null), [](Writer&) {}); },
     "invalid primitive type 17"},
    {"primitive type String",
     [](Writer& w) { OneMember(w, MemberType::ArrayOf(PrimitiveType::String), [](Writer&) {}); },
     "invalid primitive type 18"},
    {"member type kind 8",
     [](Writer& w) { OneMember(w, MemberType::Kind(BinaryType(8)), [](Writer&) {}); },
     "member type kind 8"},
    {"Boolean of 2",
     [](Writer& w) {
         // A Boolean byte must be 0 or 1; other values are refused rather than read as true.
         OneMember(w, MemberType::Of(PrimitiveType::Boolean), [](Writer& v) { v.Byte(2); });
         w.MessageEnd();
     },
     "Boolean value 2"},
    {"DateTime past year 9999",
     [](Writer& w) {
         // Written as a raw Int64, which has the same eight bytes as a DateTime, to go one tick
         // past the maximum.
         OneMember(w, MemberType::Of(PrimitiveType::DateTime),
                   [](Writer& v) { v.Int64(DateTime::kMaxTicks + 1); });
         w.MessageEnd();
     },
     "DateTime out of range"},
    {"invalid Char",
     [](Writer& w) {
         OneMember(w, MemberType::Of(PrimitiveType::Char), [](Writer& v) { v.Byte(0xFF); });
         w.MessageEnd();
     },
     "invalid Char"},
    {"surrogate Char",
     [](Writer& w) {
         OneMember(w, MemberType::Of(PrimitiveType::Char), [](Writer& v) {
             // These three bytes follow the UTF-8 bit pattern but spell U+D800, a surrogate, which
             // is not a character by itself.
             v.Byte(0xED);
             v.Byte(0xA0);
             v.Byte(0x80);
         });
         w.MessageEnd();
     },
     "invalid Char"},
    {"invalid Decimal",
     [](Writer& w) {
         OneMember(w, MemberType::Of(PrimitiveType::Decimal),
                   [](Writer& v) { v.LengthPrefixedString("1e5"); });
         w.MessageEnd();
     },
     "invalid Decimal"},
    {"string longer than the data",
     [](Writer& w) {
         // Record kind 6 is a string object, written by hand so that its length can lie. The five
         // length bytes decode to 2147483647, the largest Int32: a legal length, but one that has
         // to be checked against the bytes left.
         w.Byte(6);
         w.Int32(1);
         w.Byte(0xFF);
         w.Byte(0xFF);
         w.Byte(0xFF);
         w.Byte(0xFF);
         w.Byte(0x07);
         w.MessageEnd();
     },
     "string longer than the data left"},
    {"string length past Int32",
     [](Writer& w) {
         w.Byte(6);
         w.Int32(1);
         // Four groups of seven set bits and a last byte of 0x0F make 4294967295, which no longer
         // fits in an Int32.
         for (int i = 0; i < 4; ++i) w.Byte(0xFF);
         w.Byte(0x0F);
     },
     "string length out of range"},
    {"string length of six bytes",
     [](Writer& w) {
         w.Byte(6);
         w.Int32(1);
         // Five bytes are enough for any Int32 length, so a fifth byte that still announces
         // another is an error, even though the value here is zero.
         for (int i = 0; i < 5; ++i) w.Byte(0x80);
         w.Byte(0);
     },
     "string length out of range"},
    {"invalid UTF-8",
     [](Writer& w) {
         // An overlong form: the two bytes would decode to a slash, which UTF-8 allows only as one
         // byte.
         w.BinaryObjectString(1, "\xC0\xAF");
         w.MessageEnd();
     },
     "not valid UTF-8"},
    {"huge member count",
     [](Writer& w) {
         // Record kind 2 is a system class without member types: id, name, then member count. No
         // member names follow, so the count itself must be refused before anything is sized by
         // it.
         w.Byte(2);
         w.Int32(1);
         w.LengthPrefixedString("C");
         w.Int32(INT32_MAX);
     },
     "member count too large"},
    {"negative member count",
     [](Writer& w) {
         w.Byte(2);
         w.Int32(1);
         w.LengthPrefixedString("C");
         w.Int32(-1);
     },
     "negative member count"},
    {"huge primitive array",
     [](Writer& w) {
         // Record kind 15 is a primitive array, here of Int32 (type 8). It is written by hand
         // because the writer's own method takes its length from the values it is given.
         w.Byte(15);
         w.Int32(1);
         w.Int32(INT32_MAX);
         w.Byte(8);
         w.MessageEnd();
     },
     "array longer than the data left"},
    {"negative array length",
     [](Writer& w) {
         w.ArraySingleObject(1, -5);
         w.MessageEnd();
     },
     "negative array length"},
    {"huge array of nulls",
     [](Writer& w) {
         w.ArraySingleObject(1, INT32_MAX);
         // A few bytes can claim two billion nulls, so comparing the length with the data left
         // does not help here; the reader needs a limit on the number of values.
         w.ObjectNullMultiple(INT32_MAX);
         w.MessageEnd();
     },
     "too many values"},
    {"huge rectangular array",
     [](Writer& w) {
         // The product is 4294967296, which wraps to 0 in 32 bits. A total computed that narrowly
         // would pass as an empty array.
         const int32_t lengths[] = {65536, 65536};
         w.BinaryArray(1, BinaryArrayType::Rectangular, lengths, {},
                       MemberType::Kind(BinaryType::Object));
         w.ObjectNullMultiple(INT32_MAX);
         w.MessageEnd();
     },
     "too many values"},
    {"run of nulls past the end",
     [](Writer& w) {
         w.ArraySingleObject(1, 3);
         w.ObjectNull();
         // One of three elements is already filled, so a run of three would end at index 4.
         w.ObjectNullMultiple(3);
         w.MessageEnd();
     },
     "past the array end"},
    {"empty run of nulls",
     [](Writer& w) {
         w.ArraySingleObject(1, 3);
         w.ObjectNullMultiple(0);
     },
     "empty run"},
    {"run of nulls as a member",
     [](Writer& w) {
         OneMember(w, MemberType::Kind(BinaryType::Object),
                   [](Writer& v) { v.ObjectNullMultiple(1); });
         w.MessageEnd();
     },
     "ObjectNullMultiple256 (13) as a value"},
    {"typed primitive in a string member",
     [](Writer& w) {
         OneMember(w, MemberType::Kind(BinaryType::String),
                   [](Writer& v) { v.MemberPrimitiveTyped(int32_t{3}); });
         w.MessageEnd();
     },
     "MemberPrimitiveTyped (8) as a value"},
    {"typed primitive in a string array",
     [](Writer& w) {
         w.ArraySingleString(1, 1);
         w.MemberPrimitiveTyped(int32_t{3});
         w.MessageEnd();
     },
     "as a value"},
    {"message end as a value",
     [](Writer& w) {
         w.ArraySingleObject(1, 1);
         w.MessageEnd();
     },
     "MessageEnd (11) as a value"},
    {"nesting deeper than the limit",
     [](Writer& w) {
         Nested(w, 70);
         w.MessageEnd();
     },
     "nested too deeply"},
    {"array shape 6",
     [](Writer& w) {
         // Record kind 7 is the general array, written by hand to give shape 6, one past the last
         // defined shape. Rank 1, length 0 and element type Object follow and are valid.
         w.Byte(7);
         w.Int32(1);
         w.Byte(6);
         w.Int32(1);
         w.Int32(0);
         w.Byte(2);
         w.MessageEnd();
     },
     "invalid array shape"},
    {"single array of rank 2",
     [](Writer& w) {
         // Only the rectangular shapes may have more than one dimension.
         const int32_t lengths[] = {1, 1};
         w.BinaryArray(1, BinaryArrayType::Single, lengths, {},
                       MemberType::Kind(BinaryType::Object));
         w.ObjectNull();
         w.MessageEnd();
     },
     "invalid array rank"},
    {"rank 0",
     [](Writer& w) {
         w.BinaryArray(1, BinaryArrayType::Rectangular, {}, {},
                       MemberType::Kind(BinaryType::Object));
         w.MessageEnd();
     },
     "invalid array rank"},
    {"bounds past Int32",
     [](Writer& w) {
         // The length and the lower bound are each valid, but the second element would have index
         // 2147483648.
         const int32_t length[] = {2};
         const int32_t bound[] = {INT32_MAX};
         w.BinaryArray(1, BinaryArrayType::SingleOffset, length, bound,
                       MemberType::Of(PrimitiveType::Byte));
         w.Byte(1);
         w.Byte(2);
         w.MessageEnd();
     },
     "bounds out of range"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadCase. Without it the raw bytes of the struct would be printed as the parameter.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class NrbfBadStream : public ::testing::TestWithParam<BadCase> {};

// Builds the stream for one row, decodes it and looks for the expected text inside the message, so
// the rest of the wording may change freely. The offset may equal the stream size, which is where
// a reader stops when it runs out of input.
TEST_P(NrbfBadStream, FailsWithItsReason) {
    const BadCase& c = GetParam();
    Writer w;
    if (c.header) w.SerializationHeader(1);
    c.body(w);
    DecodeResult r = Decode(w.Bytes());
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    EXPECT_LE(r.offset, w.Bytes().size());
}

INSTANTIATE_TEST_SUITE_P(Table, NrbfBadStream, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "no header" becomes "no_header". The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string n;
                             for (char ch : std::string(info.param.name))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

TEST(NrbfReader, NestingUpToTheLimitIsFine) {
    // 65 nested arrays: the outer one at the top level, 64 below it.
    Writer w;
    w.SerializationHeader(1);
    for (int i = 0; i < 65; ++i) w.ArraySingleObject(1 + i, 1);
    w.ObjectNull();
    w.MessageEnd();
    EXPECT_TRUE(Decode(w.Bytes()));
    // The same bytes that were just accepted must fail under a smaller limit, which shows that the
    // depth comes from the caller's limits and not from a fixed number.
    ReadLimits shallow;
    shallow.maxDepth = 10;
    DecodeResult r = Decode(w.Bytes(), shallow);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("nested too deeply"), std::string::npos);
}

// The root refers to objects 2 and 3 before either is defined, so an id can be judged unknown only
// once the whole stream is read. Object 3 also covers an array with no elements.
TEST(NrbfReader, ForwardReferencesResolve) {
    Writer w;
    w.SerializationHeader(1);
    w.ArraySingleObject(1, 2);
    w.MemberReference(2);
    w.MemberReference(3);
    w.BinaryObjectString(2, "later");
    w.ArraySingleString(3, 0);
    w.MessageEnd();
    DecodeResult r = Decode(w.Bytes());
    ASSERT_TRUE(r) << r.error;
    const auto& a = std::get<ArrayObject>(*r.document->Root());
    EXPECT_EQ(r.document->ResolveAs<StringObject>(a.elements[0])->value, "later");
    EXPECT_TRUE(r.document->ResolveAs<ArrayObject>(a.elements[1])->elements.empty());
}

// Every prefix of a valid stream is an error; random byte changes never crash, hang or
// leave the reader past the input (the sanitizer build checks the memory side).
TEST(NrbfReader, CutAndDamagedStreamsFailCleanly) {
    const auto good = EveryRecordKind();
    ASSERT_TRUE(Decode(good));
    // The loop stops one byte short of the full stream, which was accepted above. The shortest
    // prefix is empty and the longest lacks only the message end.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + n);
        DecodeResult r = Decode(cut);
        ASSERT_FALSE(r) << "prefix of " << n << " bytes was accepted";
        ASSERT_LE(r.offset, n);
    }
    // The fixed seed makes every run damage the same bytes, so a failing round can be repeated.
    std::mt19937 rng(1234);
    for (int round = 0; round < 3000; ++round) {
        auto bad = good;
        // Between one and four bytes are overwritten. A change may hit the same place twice or
        // write the value already there.
        int changes = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < changes; ++k) bad[rng() % bad.size()] = static_cast<uint8_t>(rng());
        DecodeResult r = Decode(bad);
        // Damage can leave a stream valid, for instance when it only alters a number, so success
        // is allowed. A failure must still give a reason and an offset within the input.
        if (!r) {
            ASSERT_FALSE(r.error.empty());
            ASSERT_LE(r.offset, bad.size());
        }
    }
}
