// The vocabulary of MS-NRBF streams: record kinds, member type kinds, primitive kinds and
// the primitive values (DateTime with its kind, TimeSpan, Decimal, Char) they carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member or array element is typed in class and array metadata.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The shape of a general (BinaryArray) array.
enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A .NET DateTime as the stream holds it: ticks (100 ns since 0001-01-01) in the low 62 bits
// and the kind in the top two. The raw value is kept so that a record read and written again
// keeps every bit, including the "local, ambiguous hour" kind 3.
struct DateTime {
    static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999

    uint64_t raw = 0;

    static DateTime Make(int64_t ticks, DateTimeKind kind) {
        return {static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << 62)};
    }
    int64_t Ticks() const { return static_cast<int64_t>(raw & ((uint64_t{1} << 62) - 1)); }
    // Kind 3 (local, ambiguous daylight-saving hour) is a local time too.
    DateTimeKind Kind() const {
        unsigned k = static_cast<unsigned>(raw >> 62);
        return k >= 2 ? DateTimeKind::Local : static_cast<DateTimeKind>(k);
    }
    bool operator==(const DateTime&) const = default;
};

struct TimeSpan {
    int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

// A decimal is carried as its invariant-culture text, e.g. "-12.50".
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};

// A UTF-16 code unit outside the surrogate range, as .NET's Char holds it.
struct Char {
    char32_t code = 0;
    bool operator==(const Char&) const = default;
};

// A reference to an object (class, array or string) of the stream by its id.
struct ObjectRef {
    int32_t id = 0;
    bool operator==(const ObjectRef&) const = default;
};

// One member value or array element: null, a primitive, or a reference to an object.
using Value =
    std::variant<std::monostate, bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t,
                 int64_t, uint64_t, float, double, Char, Decimal, TimeSpan, DateTime, ObjectRef>;

// The primitive kind of a value; empty for null and references.
std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value);

// True for the primitive kinds that may stand in member types, arrays and typed values
// (everything but Null and String, which only name the absence of a primitive).
bool IsValuePrimitive(uint8_t code);

const char* RecordTypeName(uint8_t code);

}  // namespace nrbf
