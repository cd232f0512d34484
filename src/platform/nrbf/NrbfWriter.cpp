/*
 * Serializes records by appending bytes to out_, low byte first. The public-looking record calls
 * build on a few shared pieces: integers, length-prefixed strings, class metadata and bare
 * primitive values. Class and object or string array calls write only the head of a record, so the
 * caller must follow with the member values or elements in order. The caller also chooses the ids
 * and keeps the counts consistent, starting with the header and finishing with the message end.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <cstring>

#include "platform/nrbf/BitCast.h"

namespace nrbf {

// Shifting gives little-endian output whatever the host's byte order: 0x1234 becomes 34 12.
void Writer::UInt16(uint16_t v) {
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
}
void Writer::UInt32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Writer::UInt64(uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The cast keeps the two's complement bits, so -1 is written as FF FF FF FF.
void Writer::Int32(int32_t v) { UInt32(static_cast<uint32_t>(v)); }
void Writer::Int64(int64_t v) { UInt64(static_cast<uint64_t>(v)); }

// The prefix counts bytes, not characters, and the bytes are copied unchanged with no terminator.
void Writer::LengthPrefixedString(std::string_view s) {
    // Length in 7-bit groups, low group first, high bit set on all but the last byte.
    uint32_t n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
        // The cast keeps the low eight bits and the OR overwrites bit 7, which is not lost because
        // the shift brings it into the next group. For 300 this writes AC, then n becomes 2 and
        // the last byte is 02.
        out_.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    // Also the whole prefix for short strings; an empty string is a single zero byte.
    out_.push_back(static_cast<uint8_t>(n));
    out_.insert(out_.end(), s.begin(), s.end());
}

void Writer::SerializationHeader(int32_t rootId, int32_t headerId, int32_t majorVersion,
                                 int32_t minorVersion) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(headerId);
    Int32(majorVersion);
    Int32(minorVersion);
}

// Ties an id to a library name. Class records and Class member types then give only the id.
void Writer::BinaryLibrary(int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    LengthPrefixedString(name);
}

// The common start of the class records that carry their own member names; count must equal the
// number of names written next.
void Writer::ClassInfo(int32_t objectId, std::string_view className, size_t count) {
    Int32(objectId);
    LengthPrefixedString(className);
    Int32(static_cast<int32_t>(count));
}

// Writes what the type byte alone leaves open. String, Object, ObjectArray and StringArray are
// complete without it and add no bytes.
void Writer::AdditionalInfo(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            Byte(static_cast<uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            LengthPrefixedString(type.className);
            break;
        case BinaryType::Class:
            LengthPrefixedString(type.className);
            Int32(type.libraryId);
            break;
        default:
            break;
    }
}

// The format stores this by column, hence three passes instead of one. An Int32 member "a" and a
// String member "b" give the names a and b, the type bytes 0 and 1, then a single 8 for the Int32.
void Writer::MemberTypeInfo(std::span<const MemberInfo> members) {
    for (const MemberInfo& m : members) LengthPrefixedString(m.name);
    for (const MemberInfo& m : members) Byte(static_cast<uint8_t>(m.type.binaryType));
    for (const MemberInfo& m : members) AdditionalInfo(m.type);
}

void Writer::ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                      std::span<const MemberInfo> members, int32_t libraryId) {
    Record(RecordType::ClassWithMembersAndTypes);
    ClassInfo(objectId, className, members.size());
    MemberTypeInfo(members);
    // The library id comes after all member metadata; the system class form has none.
    Int32(libraryId);
}

void Writer::SystemClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                            std::span<const MemberInfo> members) {
    Record(RecordType::SystemClassWithMembersAndTypes);
    ClassInfo(objectId, className, members.size());
    MemberTypeInfo(members);
}

// Carries member names but no types, so a reader cannot learn from this record how the values are
// encoded.
void Writer::ClassWithMembers(int32_t objectId, std::string_view className,
                              std::span<const std::string_view> memberNames, int32_t libraryId) {
    Record(RecordType::ClassWithMembers);
    ClassInfo(objectId, className, memberNames.size());
    for (std::string_view n : memberNames) LengthPrefixedString(n);
    Int32(libraryId);
}

void Writer::SystemClassWithMembers(int32_t objectId, std::string_view className,
                                    std::span<const std::string_view> memberNames) {
    Record(RecordType::SystemClassWithMembers);
    ClassInfo(objectId, className, memberNames.size());
    for (std::string_view n : memberNames) LengthPrefixedString(n);
}

// Reuses the metadata of an earlier class record, named by its object id, so a second object of
// the same class repeats neither names nor types.
void Writer::ClassWithId(int32_t objectId, int32_t metadataId) {
    Record(RecordType::ClassWithId);
    Int32(objectId);
    Int32(metadataId);
}

// Writes the bare value with no type byte; the reader must know the kind from class or array
// metadata or from a preceding tag. Null and references produce no bytes here, as they have
// records of their own: ObjectNull and MemberReference.
void Writer::Primitive(const Value& value) {
    struct V {
        Writer& w;
        void operator()(std::monostate) {}
        void operator()(const ObjectRef&) {}
        void operator()(bool b) { w.Byte(b ? 1 : 0); }
        void operator()(uint8_t b) { w.Byte(b); }
        void operator()(int8_t b) { w.Byte(static_cast<uint8_t>(b)); }
        void operator()(int16_t v) { w.UInt16(static_cast<uint16_t>(v)); }
        void operator()(uint16_t v) { w.UInt16(v); }
        void operator()(int32_t v) { w.Int32(v); }
        void operator()(uint32_t v) { w.UInt32(v); }
        void operator()(int64_t v) { w.Int64(v); }
        void operator()(uint64_t v) { w.UInt64(v); }
        // Copies the bit pattern, so negative zero and NaN payloads are kept.
        void operator()(float f) { w.UInt32(BitCast<uint32_t>(f)); }
        void operator()(double d) { w.UInt64(BitCast<uint64_t>(d)); }
        void operator()(const Char& c) {
            // UTF-8 of one UTF-16 code unit: at most three bytes.
            char32_t u = c.code;
            if (u < 0x80) {
                w.Byte(static_cast<uint8_t>(u));
            } else if (u < 0x800) {
                // Two bytes hold 5 and 6 bits: U+00E9 becomes C3 A9.
                w.Byte(static_cast<uint8_t>(0xC0 | (u >> 6)));
                w.Byte(static_cast<uint8_t>(0x80 | (u & 0x3F)));
            } else {
                // Three bytes hold 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
                w.Byte(static_cast<uint8_t>(0xE0 | ((u >> 12) & 0x0F)));
                w.Byte(static_cast<uint8_t>(0x80 | ((u >> 6) & 0x3F)));
                w.Byte(static_cast<uint8_t>(0x80 | (u & 0x3F)));
            }
        }
        void operator()(const Decimal& d) { w.LengthPrefixedString(d.text); }
        void operator()(const TimeSpan& t) { w.Int64(t.ticks); }
        // The raw word includes the two kind bits, so kind 3 is written back unchanged.
        void operator()(const DateTime& d) { w.UInt64(d.raw); }
    };
    std::visit(V{*this}, value);
}

void Writer::MemberPrimitiveTyped(const Value& value) {
    auto type = PrimitiveTypeOf(value);
    // Leaves before the record byte is written, so a null or reference adds nothing to the output.
    if (!type) return;
    Record(RecordType::MemberPrimitiveTyped);
    Byte(static_cast<uint8_t>(*type));
    Primitive(value);
}

void Writer::MemberReference(int32_t idRef) {
    Record(RecordType::MemberReference);
    Int32(idRef);
}

void Writer::ObjectNull() { Record(RecordType::ObjectNull); }

// Stands for a run of nulls. A count of 255 still fits the one-byte form, while 256 needs the
// four-byte one.
void Writer::ObjectNullMultiple(int32_t count) {
    if (count >= 0 && count < 256) {
        Record(RecordType::ObjectNullMultiple256);
        Byte(static_cast<uint8_t>(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        Int32(count);
    }
}

void Writer::BinaryObjectString(int32_t objectId, std::string_view value) {
    Record(RecordType::BinaryObjectString);
    Int32(objectId);
    LengthPrefixedString(value);
}

// The type is written once for the whole array and the elements follow untagged, so every value
// must hold the alternative that matches type.
void Writer::ArraySinglePrimitive(int32_t objectId, PrimitiveType type,
                                  std::span<const Value> values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<int32_t>(values.size()));
    Byte(static_cast<uint8_t>(type));
    for (const Value& v : values) Primitive(v);
}

// Gives the same bytes as the general overload with Int32 values, without wrapping each number in
// a Value.
void Writer::ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<int32_t>(values.size()));
    Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    for (int32_t v : values) Int32(v);
}

void Writer::ArraySinglePrimitive(int32_t objectId, std::span<const float> values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<int32_t>(values.size()));
    Byte(static_cast<uint8_t>(PrimitiveType::Single));
    for (float v : values) UInt32(BitCast<uint32_t>(v));
}

void Writer::ArraySinglePrimitive(int32_t objectId, std::span<const bool> values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<int32_t>(values.size()));
    Byte(static_cast<uint8_t>(PrimitiveType::Boolean));
    // Each bool takes a full byte; the values are not packed into bits.
    for (bool v : values) Byte(v ? 1 : 0);
}

// Writes only the head. The elements that follow must add up to length, where a null run counts as
// many elements as it covers.
void Writer::ArraySingleObject(int32_t objectId, int32_t length) {
    Record(RecordType::ArraySingleObject);
    Int32(objectId);
    Int32(length);
}

void Writer::ArraySingleString(int32_t objectId, int32_t length) {
    Record(RecordType::ArraySingleString);
    Int32(objectId);
    Int32(length);
}

// The number of lengths is written as the rank: a 2 by 3 rectangular array gives 2, then 2 and 3.
void Writer::BinaryArray(int32_t objectId, BinaryArrayType shape, std::span<const int32_t> lengths,
                         std::span<const int32_t> lowerBounds, const MemberType& elementType) {
    Record(RecordType::BinaryArray);
    Int32(objectId);
    Byte(static_cast<uint8_t>(shape));
    Int32(static_cast<int32_t>(lengths.size()));
    for (int32_t n : lengths) Int32(n);
    // Only the offset shapes have lower bounds in the stream, one per dimension; for the other
    // shapes lowerBounds is ignored.
    if (shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
        shape == BinaryArrayType::RectangularOffset) {
        for (int32_t b : lowerBounds) Int32(b);
    }
    // The element type is encoded like a class member's: type byte first, then any extra
    // information.
    Byte(static_cast<uint8_t>(elementType.binaryType));
    AdditionalInfo(elementType);
}

void Writer::MessageEnd() { Record(RecordType::MessageEnd); }

}  // namespace nrbf
