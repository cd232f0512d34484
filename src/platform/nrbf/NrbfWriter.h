// Writes MS-NRBF records one after another into a byte buffer. The caller puts the records
// in a valid order (header first, member values right after their class record, message end
// last); the writer takes care of every field's encoding.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/nrbf/NrbfDocument.h"
#include "platform/nrbf/NrbfTypes.h"

namespace nrbf {

struct MemberInfo {
    std::string_view name;
    MemberType type;
};

class Writer {
  public:
    void SerializationHeader(int32_t rootId, int32_t headerId = -1, int32_t majorVersion = 1,
                             int32_t minorVersion = 0);
    void BinaryLibrary(int32_t libraryId, std::string_view name);

    // Class records. Member values follow: with member types, primitive members as bare
    // values (Primitive) and the others as records; without, every member as a record.
    void ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                  std::span<const MemberInfo> members, int32_t libraryId);
    void SystemClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                        std::span<const MemberInfo> members);
    void ClassWithMembers(int32_t objectId, std::string_view className,
                          std::span<const std::string_view> memberNames, int32_t libraryId);
    void SystemClassWithMembers(int32_t objectId, std::string_view className,
                                std::span<const std::string_view> memberNames);
    void ClassWithId(int32_t objectId, int32_t metadataId);

    // A bare primitive value: a typed member's value or a primitive array's element.
    // Null and references are not primitives and are ignored.
    void Primitive(const Value& value);
    void MemberPrimitiveTyped(const Value& value);
    void MemberReference(int32_t idRef);
    void ObjectNull();
    // A run of nulls in an array; the short form is used when the count fits in a byte.
    void ObjectNullMultiple(int32_t count);
    void BinaryObjectString(int32_t objectId, std::string_view value);

    void ArraySinglePrimitive(int32_t objectId, PrimitiveType type, std::span<const Value> values);
    void ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> values);
    void ArraySinglePrimitive(int32_t objectId, std::span<const float> values);
    void ArraySinglePrimitive(int32_t objectId, std::span<const bool> values);
    // Array headers whose elements follow as records.
    void ArraySingleObject(int32_t objectId, int32_t length);
    void ArraySingleString(int32_t objectId, int32_t length);
    // A general array header; primitive elements follow as bare values, others as records.
    void BinaryArray(int32_t objectId, BinaryArrayType shape, std::span<const int32_t> lengths,
                     std::span<const int32_t> lowerBounds, const MemberType& elementType);
    void MessageEnd();

    // Low-level pieces, also used to build streams that are wrong on purpose.
    void Byte(uint8_t b) { out_.push_back(b); }
    void Int32(int32_t v);
    void Int64(int64_t v);
    void LengthPrefixedString(std::string_view s);
    void Raw(std::span<const uint8_t> bytes) {
        out_.insert(out_.end(), bytes.begin(), bytes.end());
    }

    const std::vector<uint8_t>& Bytes() const { return out_; }
    std::vector<uint8_t> Take() { return std::move(out_); }
    void Reserve(size_t n) { out_.reserve(n); }

  private:
    void Record(RecordType t) { out_.push_back(static_cast<uint8_t>(t)); }
    void ClassInfo(int32_t objectId, std::string_view className, size_t count);
    void MemberTypeInfo(std::span<const MemberInfo> members);
    void AdditionalInfo(const MemberType& type);
    void UInt16(uint16_t v);
    void UInt32(uint32_t v);
    void UInt64(uint64_t v);

    std::vector<uint8_t> out_;
};

}  // namespace nrbf
