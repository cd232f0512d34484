/*
 * Decodes an MS-NRBF byte stream into a Document in one forward pass. Decode runs a Reader, whose
 * ReadStream checks the header and loops over the top-level records; ObjectRecord sends each
 * object to the class, string or array reader, and these come back through ValueRecord for nested
 * values. Class metadata must be read before a ClassWithId record names it, while object
 * references may point forward, so they are collected and checked by Finish at the message end.
 * Every reader returns false on failure, and the first failure's message and offset become the
 * result.
 */
#include "platform/nrbf/NrbfReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/nrbf/BitCast.h"

namespace nrbf {

namespace {
// The records that define an object (and so carry an object id of their own).
bool IsObjectRecord(uint8_t type) {
    // A byte that matches no listed record type falls to the default, so any value may be passed
    // in.
    switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
    }
}
}  // namespace

// Does the reading; a friend of Document so that it can fill it in.
class Reader {
  public:
    // Only a view of the bytes is kept, so they must outlive the Reader; strings are copied into
    // the document and do not depend on them.
    Reader(std::span<const uint8_t> bytes, const ReadLimits& limits)
        : in_(bytes), limits_(limits) {}

    // Meant for one call per Reader: the cursor is not rewound and the document is moved out on
    // success.
    DecodeResult Run() {
        DecodeResult result;
        if (ReadStream()) {
            result.document = std::move(doc_);
        } else {
            result.error = error_;
            result.offset = errorOffset_;
        }
        return result;
    }

  private:
    // What a value record may be, by where it stands.
    enum class Slot {
        Member,         // a member that is not a primitive or Object-typed
        ObjectMember,   // an Object-typed member, or any member of a class without types
        Element,        // an element of a string or class-typed array
        ObjectElement,  // an element of an object array
    };

    // ---- bounds-checked primitive reads ----
    size_t Remaining() const { return in_.size() - pos_; }

    // Keeps the first failure only, with the cursor as its offset. Many callers therefore move
    // pos_ back to the start of the offending field before calling. The false it returns lets a
    // caller report and leave in one statement.
    bool Fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
            errorOffset_ = pos_;
        }
        return false;
    }

    // Checks that n more bytes exist without consuming them. Comparing with what is left, rather
    // than adding n to pos_, keeps a huge n from wrapping.
    bool Need(size_t n) {
        if (Remaining() < n) return Fail("unexpected end of data");
        return true;
    }
    bool U8(uint8_t& v) {
        if (!Need(1)) return false;
        v = in_[pos_++];
        return true;
    }
    // Builds the value from single bytes in unsigned form, so the result does not depend on the
    // host's byte order. The bytes 01 02 read as a uint16_t give 0x0201, or 513. The cursor moves
    // only when all bytes are there.
    template <class T>
    bool LittleEndian(T& v) {
        if (!Need(sizeof(T))) return false;
        std::make_unsigned_t<T> u = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            u |= static_cast<std::make_unsigned_t<T>>(in_[pos_ + i]) << (8 * i);
        pos_ += sizeof(T);
        v = static_cast<T>(u);
        return true;
    }
    bool I32(int32_t& v) { return LittleEndian(v); }

    // Zero passes, so callers must cope with empty lists; once this succeeds, a cast of n to an
    // unsigned type keeps its value.
    bool Count(int32_t& n, const char* what) {
        if (!I32(n)) return false;
        if (n < 0) return Fail(std::string("negative ") + what);
        return true;
    }

    // Decodes each sequence far enough to judge its code point, since correct lead and
    // continuation bits alone do not make valid UTF-8. An empty string passes.
    static bool ValidUtf8(const uint8_t* p, size_t n) {
        size_t i = 0;
        while (i < n) {
            uint8_t c = p[i];
            if (c < 0x80) {
                ++i;
                continue;
            }
            size_t len;
            char32_t cp;
            if ((c & 0xE0) == 0xC0) {
                len = 2;
                cp = c & 0x1F;
            } else if ((c & 0xF0) == 0xE0) {
                len = 3;
                cp = c & 0x0F;
            } else if ((c & 0xF8) == 0xF0) {
                len = 4;
                cp = c & 0x07;
            } else {
                return false;
            }
            // A sequence cut off by the end is refused before its continuation bytes are touched.
            if (n - i < len) return false;
            for (size_t k = 1; k < len; ++k) {
                if ((p[i + k] & 0xC0) != 0x80) return false;
                cp = (cp << 6) | (p[i + k] & 0x3F);
            }
            // Indexed by sequence length: the smallest code point that needs that many bytes. It
            // rejects overlong forms, such as C0 80, which decodes to 0 although two bytes start
            // at 0x80. Surrogates and values above 0x10FFFF are refused as well.
            static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
            i += len;
        }
        return true;
    }

    bool String(std::string& s) {
        // 7-bit groups, at most five bytes, value within Int32.
        uint32_t length = 0;
        // The low group comes first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300. The loop has no
        // bound of its own; the check on the fifth byte ends it.
        for (int shift = 0;; shift += 7) {
            uint8_t b;
            if (!U8(b)) return false;
            // At shift 28 only three bits still fit in a positive Int32. The mask covers the bit
            // that would become bit 31 and the continuation bit, so a sixth byte is never read.
            if (shift == 28 && (b & 0xF8) != 0) return Fail("string length out of range");
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        // Tested before anything is copied, so a large length costs no memory unless that many
        // bytes are really there.
        if (length > Remaining()) return Fail("string longer than the data left");
        const uint8_t* p = in_.data() + pos_;
        if (!ValidUtf8(p, length)) return Fail("string is not valid UTF-8");
        s.assign(reinterpret_cast<const char*>(p), length);
        pos_ += length;
        return true;
    }

    // Reads the one-byte type code that precedes typed values and primitive arrays. On a bad code
    // the cursor goes back one byte, so the error offset names the code itself.
    bool PrimitiveCode(PrimitiveType& p) {
        uint8_t code;
        if (!U8(code)) return false;
        if (!IsValuePrimitive(code)) {
            --pos_;
            return Fail("invalid primitive type " + std::to_string(code));
        }
        p = static_cast<PrimitiveType>(code);
        return true;
    }

    // A lower bound on the encoded size, used to refuse impossible array lengths before
    // allocating. Char and Decimal vary in length, so they count as one byte. The result is never
    // zero, which lets PrimitiveElements divide by it.
    static size_t MinimumSize(PrimitiveType p) {
        switch (p) {
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                return 2;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                return 4;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                return 8;
            default:
                return 1;  // Boolean, Byte, SByte, Char, Decimal (length prefix)
        }
    }

    // Reads one UTF-8 sequence of one to three bytes. Four-byte forms are refused because a .NET
    // Char is a single UTF-16 unit and cannot hold a code point above 0xFFFF.
    bool CharValue(Char& c) {
        uint8_t b0;
        if (!U8(b0)) return false;
        if (b0 < 0x80) {
            c.code = b0;
            return true;
        }
        size_t len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 0;
        if (len == 0) return Fail("invalid Char");
        if (!Need(len - 1)) return false;
        uint8_t bytes[3] = {b0, 0, 0};
        // The lead byte is already consumed, so continuation byte k lies at pos_ + k - 1. The
        // cursor passes these bytes only after they have been validated.
        for (size_t k = 1; k < len; ++k) bytes[k] = in_[pos_ + k - 1];
        if (!ValidUtf8(bytes, len)) return Fail("invalid Char");
        // For C3 A9 this gives (3 << 6) | 0x29 = 233.
        char32_t cp = len == 2 ? ((b0 & 0x1F) << 6) | (bytes[1] & 0x3F)
                               : ((b0 & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F);
        pos_ += len - 1;
        c.code = cp;
        return true;
    }

    // Accepts "-12.50" but not ".5", "5." or "+1": digits are required before the point and, when
    // there is a point, after it.
    static bool ValidDecimalText(const std::string& s) {
        // Invariant-culture form: optional minus, digits, optional fraction.
        size_t i = 0, digits = 0;
        if (i < s.size() && s[i] == '-') ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
        if (digits == 0) return false;
        if (i < s.size() && s[i] == '.') {
            ++i;
            size_t fraction = 0;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++fraction;
            if (fraction == 0) return false;
        }
        // Stopping short of the end means a stray character, such as an exponent or a group
        // separator. The length limit counts the sign and the point too.
        return i == s.size() && s.size() <= 64;
    }

    // Reads a bare value whose type is already known from metadata or from a preceding code; no
    // record byte stands before it. v is assigned only when the value has been read and accepted.
    bool PrimitiveValue(PrimitiveType p, Value& v) {
        switch (p) {
            case PrimitiveType::Boolean: {
                uint8_t b;
                if (!U8(b)) return false;
                // Only 0 and 1 are accepted; other bytes are an error rather than being taken as
                // true.
                if (b > 1) {
                    --pos_;
                    return Fail("Boolean value " + std::to_string(b));
                }
                v = b == 1;
                return true;
            }
            case PrimitiveType::Byte:
                return Get<uint8_t>(v);
            case PrimitiveType::SByte:
                return Get<int8_t>(v);
            case PrimitiveType::Int16:
                return Get<int16_t>(v);
            case PrimitiveType::UInt16:
                return Get<uint16_t>(v);
            case PrimitiveType::Int32:
                return Get<int32_t>(v);
            case PrimitiveType::UInt32:
                return Get<uint32_t>(v);
            case PrimitiveType::Int64:
                return Get<int64_t>(v);
            case PrimitiveType::UInt64:
                return Get<uint64_t>(v);
            case PrimitiveType::Single: {
                uint32_t bits;
                if (!LittleEndian(bits)) return false;
                // The bits are read as an integer first, so LittleEndian settles the byte order
                // before they are viewed as a float.
                v = BitCast<float>(bits);
                return true;
            }
            case PrimitiveType::Double: {
                uint64_t bits;
                if (!LittleEndian(bits)) return false;
                v = BitCast<double>(bits);
                return true;
            }
            case PrimitiveType::Char: {
                Char c;
                if (!CharValue(c)) return false;
                v = c;
                return true;
            }
            case PrimitiveType::Decimal: {
                Decimal d;
                // The text has a variable length, so the start is remembered for the error offset
                // instead of being computed backwards.
                size_t at = pos_;
                if (!String(d.text)) return false;
                if (!ValidDecimalText(d.text)) {
                    pos_ = at;
                    return Fail("invalid Decimal");
                }
                v = std::move(d);
                return true;
            }
            case PrimitiveType::TimeSpan: {
                TimeSpan t;
                if (!LittleEndian(t.ticks)) return false;
                v = t;
                return true;
            }
            case PrimitiveType::DateTime: {
                DateTime d;
                if (!LittleEndian(d.raw)) return false;
                // The limit applies to Ticks(), while the whole raw 64-bit value is what gets
                // stored.
                if (d.Ticks() > DateTime::kMaxTicks) {
                    pos_ -= 8;
                    return Fail("DateTime out of range");
                }
                v = d;
                return true;
            }
            default:
                return Fail("invalid primitive type");
        }
    }
    // T decides both how many bytes are read and which type is assigned to v, so each case must
    // name the type that matches its code.
    template <class T>
    bool Get(Value& v) {
        T t;
        if (!LittleEndian(t)) return false;
        v = t;
        return true;
    }

    // ---- bookkeeping ----
    bool Budget(size_t values) {
        // valueCount_ never exceeds the limit, so the subtraction cannot wrap, whereas adding the
        // two counts could. With a limit of 100 and 90 used, 10 more pass and 11 fail.
        if (values > limits_.maxValues - valueCount_) return Fail("too many values");
        valueCount_ += values;
        return true;
    }

    // Reads an object's own id and reserves it before the body is read. A nested record that
    // reuses the id of the object around it is thus caught, although that object is not yet in the
    // document. Id 0 is refused, and both errors point at the id's four bytes.
    bool ObjectId(int32_t& id) {
        if (!I32(id)) return false;
        if (id == 0) {
            pos_ -= 4;
            return Fail("object id 0");
        }
        if (!ids_.insert(id).second) {
            pos_ -= 4;
            return Fail("object id " + std::to_string(id) + " defined twice");
        }
        return true;
    }

    // Bounds the recursion between ObjectRecord and ValueRecord, and so the call stack. Top-level
    // records have depth 0 and each object nested as a value adds one.
    bool Depth(int depth) {
        if (depth > limits_.maxDepth) return Fail("records nested too deeply");
        return true;
    }

    // ---- records ----
    bool ReadStream() {
        uint8_t type;
        if (!U8(type)) return false;
        if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            --pos_;
            return Fail("not an MS-NRBF stream (no header record)");
        }
        int32_t rootId, headerId, major, minor;
        // headerId is read only to move past it; rootId is kept and checked in Finish, since the
        // root object has not been read yet.
        if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unsupported stream version");
        doc_.rootId_ = rootId;

        for (;;) {
            size_t at = pos_;
            if (!U8(type)) return false;
            if (IsObjectRecord(type)) {
                // The id goes unused here: the object has already been stored in the document
                // under it.
                int32_t id;
                if (!ObjectRecord(static_cast<RecordType>(type), 0, id)) return false;
                continue;
            }
            switch (static_cast<RecordType>(type)) {
                case RecordType::MessageEnd:
                    // The end record must be the last byte, so trailing data fails the whole
                    // decode.
                    if (pos_ != in_.size()) return Fail("data after the message end");
                    return Finish();
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    break;
                default:
                    pos_ = at;
                    return Fail(std::string("unexpected record ") + RecordTypeName(type) + " (" +
                                std::to_string(type) + ")");
            }
        }
    }

    // Checks what could not be checked while reading. A reference may name a later object, or one
    // still being read as in a cycle, so only the complete object map can tell whether it is
    // valid. The cursor is set to where the id was read, so the error points there and not at the
    // stream's end.
    bool Finish() {
        for (auto [id, offset] : references_) {
            if (!doc_.objects_.count(id)) {
                pos_ = offset;
                return Fail("reference to unknown object id " + std::to_string(id));
            }
        }
        for (auto [id, offset] : libraryUses_) {
            if (!doc_.libraries_.count(id)) {
                pos_ = offset;
                return Fail("unknown library id " + std::to_string(id));
            }
        }
        // Also rejects a stream that holds no objects, as the root must be among them.
        if (!doc_.objects_.count(doc_.rootId_))
            return Fail("root object " + std::to_string(doc_.rootId_) + " not found");
        return true;
    }

    bool Library() {
        int32_t id;
        size_t at = pos_;
        if (!I32(id)) return false;
        std::string name;
        if (!String(name)) return false;
        // emplace leaves an existing entry alone and reports it, so a second definition is an
        // error and never replaces the first name.
        if (!doc_.libraries_.emplace(id, std::move(name)).second) {
            pos_ = at;
            return Fail("library id " + std::to_string(id) + " defined twice");
        }
        return true;
    }

    // Notes a library named by a member or element type for Finish to check, so that library may
    // be defined later in the stream. Each use is charged to the value budget because the list
    // grows with it.
    bool UseLibrary(int32_t id, size_t offset) {
        if (!Budget(1)) return false;
        libraryUses_.emplace_back(id, offset);
        return true;
    }

    // A record that defines an object with an id: a class instance, a string or an array.
    bool ObjectRecord(RecordType type, int depth, int32_t& id) {
        if (!Depth(depth)) return false;
        switch (type) {
            case RecordType::BinaryObjectString: {
                StringObject s;
                // The order follows the stream: the id comes before the text. Strings cost one
                // unit of the budget whatever their length.
                if (!ObjectId(id) || !String(s.value) || !Budget(1)) return false;
                doc_.objects_.emplace(id, std::move(s));
                return true;
            }
            case RecordType::ArraySinglePrimitive:
                return SinglePrimitiveArray(id);
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return SingleArray(type, depth, id);
            case RecordType::BinaryArray:
                return GeneralArray(depth, id);
            // Both callers test IsObjectRecord first, so only the five class records are left
            // here.
            default:
                return ClassRecord(type, depth, id);
        }
    }

    // Reads an instance in two steps: its metadata, looked up for ClassWithId and read in place
    // for the other types, then one value per member. The id is reserved first but the object is
    // stored last, so a failure midway leaves no half-filled object in the map.
    bool ClassRecord(RecordType type, int depth, int32_t& id) {
        const ClassInfo* info = nullptr;
        if (type == RecordType::ClassWithId) {
            int32_t metadataId;
            if (!ObjectId(id)) return false;
            size_t at = pos_;
            if (!I32(metadataId)) return false;
            // The key is the object id of the record that carried the metadata. A ClassWithId
            // record adds no entry, so its own id cannot serve as a metadata id later.
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end()) {
                pos_ = at;
                return Fail("class metadata id " + std::to_string(metadataId) + " not defined");
            }
            info = it->second;
        } else {
            auto owned = std::make_unique<ClassInfo>();
            if (!ObjectId(id) || !String(owned->name)) return false;
            int32_t count;
            if (!Count(count, "member count")) return false;
            // Every member name takes at least its length byte.
            if (static_cast<size_t>(count) > Remaining()) return Fail("member count too large");
            // Charged before the resize, and it covers both the names and this first instance's
            // values.
            if (!Budget(static_cast<size_t>(count))) return false;
            owned->memberNames.resize(static_cast<size_t>(count));
            // The views point into memberNames, which has its final size already; growing it
            // inside the loop could move the strings and leave the views dangling.
            std::set<std::string_view> seen;
            for (auto& name : owned->memberNames) {
                size_t at = pos_;
                if (!String(name)) return false;
                if (!seen.insert(name).second) {
                    pos_ = at;
                    return Fail("member " + name + " appears twice");
                }
            }
            owned->systemClass = type == RecordType::SystemClassWithMembers ||
                                 type == RecordType::SystemClassWithMembersAndTypes;
            owned->hasMemberTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                                    type == RecordType::ClassWithMembersAndTypes;
            // The types come before the library id in the stream, so this must run before the
            // block below.
            if (owned->hasMemberTypes && !MemberTypes(*owned)) return false;
            if (!owned->systemClass) {
                // Unlike libraries named by member types, the class's own library must already be
                // known here.
                size_t at = pos_;
                if (!I32(owned->libraryId)) return false;
                // Writers put the library before the first class that names it.
                if (!doc_.libraries_.count(owned->libraryId)) {
                    pos_ = at;
                    return Fail("unknown library id " + std::to_string(owned->libraryId));
                }
            }
            // The raw pointer is taken before ownership moves to the document. It stays valid as
            // classInfos_ grows, because the vector holds pointers and not the ClassInfo itself.
            info = owned.get();
            doc_.classInfos_.push_back(std::move(owned));
            // Registered before the member values are read, so a nested instance of the same
            // class, such as the next node of a list, can already refer to this metadata.
            metadata_.emplace(id, info);
        }

        // Every member value takes at least one byte.
        size_t members = info->memberNames.size();
        // Tested before the resize: a ClassWithId record takes nine bytes itself but may name a
        // class with many members.
        if (members > Remaining()) return Fail("class longer than the data left");
        // Other class records paid for their members when the names were counted. A three-member
        // class followed by one ClassWithId instance therefore costs 3 + 3.
        if (type == RecordType::ClassWithId && !Budget(members)) return false;
        ClassObject object;
        object.info = info;
        object.values.resize(members);
        for (size_t i = 0; i < object.values.size(); ++i) {
            if (!info->hasMemberTypes) {
                // Without types each member carries its own record. The null pointer for the run
                // length makes ValueRecord refuse runs of nulls, since a member takes exactly one
                // value.
                if (!ValueRecord(depth, Slot::ObjectMember, object.values[i], nullptr))
                    return false;
                continue;
            }
            const MemberType& t = info->memberTypes[i];
            if (t.binaryType == BinaryType::Primitive) {
                // Members declared primitive are stored bare, without a record byte; reading them
                // through ValueRecord would take the value's first byte for a record type.
                if (!PrimitiveValue(t.primitive, object.values[i])) return false;
            } else {
                Slot slot = t.binaryType == BinaryType::Object ? Slot::ObjectMember : Slot::Member;
                if (!ValueRecord(depth, slot, object.values[i], nullptr)) return false;
            }
        }
        doc_.objects_.emplace(id, std::move(object));
        return true;
    }

    // PrimitiveArray is taken as the highest code, so a kind numbered above it would be refused
    // until this bound changes.
    bool TypeKind(BinaryType& t) {
        uint8_t code;
        if (!U8(code)) return false;
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
            --pos_;
            return Fail("invalid member type kind " + std::to_string(code));
        }
        t = static_cast<BinaryType>(code);
        return true;
    }

    // Reads the extra data that depends on the kind already set in t.binaryType, so TypeKind must
    // have run first. Kinds that fall to the default have no extra bytes.
    bool TypeAdditionalInfo(MemberType& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return PrimitiveCode(t.primitive);
            case BinaryType::SystemClass:
                return String(t.className);
            case BinaryType::Class: {
                if (!String(t.className)) return false;
                // Remembers where the library id starts, for an error that may only surface in
                // Finish.
                size_t at = pos_;
                return I32(t.libraryId) && UseLibrary(t.libraryId, at);
            }
            default:
                return true;
        }
    }

    // Two passes are needed because the stream lists the kinds of all members first and their
    // extra data afterwards. With two members the order is kind, kind, extra, extra; a single loop
    // would read the second kind as the first member's extra data.
    bool MemberTypes(ClassInfo& info) {
        info.memberTypes.resize(info.memberNames.size());
        for (MemberType& t : info.memberTypes)
            if (!TypeKind(t.binaryType)) return false;
        for (MemberType& t : info.memberTypes)
            if (!TypeAdditionalInfo(t)) return false;
        return true;
    }

    // One record standing for a value; library records may come first. For array elements,
    // nullRun receives the length of a run of nulls (1 for a single null).
    bool ValueRecord(int depth, Slot slot, Value& out, uint32_t* nullRun) {
        // Only a library record goes round again; every other record yields a value or an error.
        for (;;) {
            size_t at = pos_;
            uint8_t type;
            if (!U8(type)) return false;
            if (nullRun) *nullRun = 1;
            if (IsObjectRecord(type)) {
                int32_t id;
                if (!ObjectRecord(static_cast<RecordType>(type), depth + 1, id)) return false;
                // The nested object is stored in the document under its own id and the value only
                // refers to it. No entry in references_ is needed, as the object is known to
                // exist.
                out = ObjectRef{id};
                return true;
            }
            switch (static_cast<RecordType>(type)) {
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    continue;
                case RecordType::MemberPrimitiveTyped: {
                    // Primitives wrapped in a record are allowed only where the declared type is
                    // Object or absent. The break leads to the error below the switch.
                    if (slot != Slot::ObjectMember && slot != Slot::ObjectElement) break;
                    PrimitiveType p;
                    return PrimitiveCode(p) && PrimitiveValue(p, out);
                }
                case RecordType::MemberReference: {
                    int32_t id;
                    size_t idAt = pos_;
                    if (!I32(id)) return false;
                    // The target may not have been read yet, so the id and its offset are kept for
                    // Finish.
                    references_.emplace_back(id, idAt);
                    out = ObjectRef{id};
                    return true;
                }
                case RecordType::ObjectNull:
                    out = std::monostate{};
                    return true;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!nullRun) break;  // runs of nulls only stand among array elements
                    uint32_t count;
                    if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
                        uint8_t n;
                        if (!U8(n)) return false;
                        count = n;
                    } else {
                        int32_t n;
                        if (!Count(n, "null count")) return false;
                        count = static_cast<uint32_t>(n);
                    }
                    // Guarantees that each record RecordElements reads adds at least one element.
                    if (count == 0) return Fail("empty run of nulls");
                    *nullRun = count;
                    out = std::monostate{};
                    return true;
                }
                default:
                    break;
            }
            // Reached by each break in the switch: a record that is no value, or one not allowed
            // in this slot. The cursor returns to the record byte for the error.
            pos_ = at;
            return Fail(std::string("unexpected record ") + RecordTypeName(type) + " (" +
                        std::to_string(type) + ") as a value");
        }
    }

    // Takes no depth, since primitive elements cannot contain further records.
    bool SinglePrimitiveArray(int32_t& id) {
        ArrayObject a;
        a.kind = ArrayKind::SinglePrimitive;
        int32_t length;
        if (!ObjectId(id) || !Count(length, "array length")) return false;
        a.elementType.binaryType = BinaryType::Primitive;
        if (!PrimitiveCode(a.elementType.primitive)) return false;
        a.lengths = {length};
        a.lowerBounds = {0};
        if (!PrimitiveElements(a, static_cast<size_t>(length))) return false;
        doc_.objects_.emplace(id, std::move(a));
        return true;
    }

    bool PrimitiveElements(ArrayObject& a, size_t count) {
        // Dividing what is left avoids the overflow that multiplying count could cause. With 10
        // bytes left and Int32 elements, 10 / 4 allows 2, so a count of 3 is refused before any
        // memory is claimed.
        if (count > Remaining() / MinimumSize(a.elementType.primitive))
            return Fail("array longer than the data left");
        if (!Budget(count)) return false;
        a.elements.resize(count);
        for (Value& v : a.elements)
            if (!PrimitiveValue(a.elementType.primitive, v)) return false;
        return true;
    }

    // Reads records until count elements exist. One record may supply several of them through a
    // run of nulls, so the loop follows the vector's size and not the number of records.
    bool RecordElements(ArrayObject& a, size_t count, int depth, Slot slot) {
        // Runs of nulls let a few bytes stand for many elements, so the count is charged
        // against the value budget first, and the buffer grows only as records are read.
        if (!Budget(count)) return false;
        // Reserves no more than one element per byte left, a sensible size when each element has
        // its own record; runs of nulls can still grow the vector beyond it.
        a.elements.reserve(std::min(count, Remaining()));
        while (a.elements.size() < count) {
            Value v;
            uint32_t run = 1;
            if (!ValueRecord(depth, slot, v, &run)) return false;
            // The loop condition keeps the subtraction above zero. With 5 elements wanted and 3
            // present, a run of 2 fits and a run of 3 fails.
            if (run > count - a.elements.size()) return Fail("run of nulls past the array end");
            // Longer runs are filled with default-constructed Values, so the default Value has to
            // remain null.
            if (run == 1)
                a.elements.push_back(std::move(v));
            else
                a.elements.resize(a.elements.size() + run);
        }
        return true;
    }

    // Object and string arrays share one layout and differ in the recorded element type and in the
    // slot, which lets only object arrays hold wrapped primitives.
    bool SingleArray(RecordType type, int depth, int32_t& id) {
        ArrayObject a;
        int32_t length;
        if (!ObjectId(id) || !Count(length, "array length")) return false;
        a.lengths = {length};
        a.lowerBounds = {0};
        bool strings = type == RecordType::ArraySingleString;
        a.kind = strings ? ArrayKind::SingleString : ArrayKind::SingleObject;
        a.elementType.binaryType = strings ? BinaryType::String : BinaryType::Object;
        if (!RecordElements(a, static_cast<size_t>(length), depth,
                            strings ? Slot::Element : Slot::ObjectElement))
            return false;
        doc_.objects_.emplace(id, std::move(a));
        return true;
    }

    // Reads an array of any shape in stream order: id, shape, rank, lengths, lower bounds for the
    // offset shapes only, element type, then the elements. Elements are one flat list, whatever
    // the rank.
    bool GeneralArray(int depth, int32_t& id) {
        ArrayObject a;
        a.kind = ArrayKind::General;
        if (!ObjectId(id)) return false;
        uint8_t shape;
        if (!U8(shape)) return false;
        if (shape > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
            --pos_;
            return Fail("invalid array shape " + std::to_string(shape));
        }
        a.shape = static_cast<BinaryArrayType>(shape);
        bool offset = a.shape == BinaryArrayType::SingleOffset ||
                      a.shape == BinaryArrayType::JaggedOffset ||
                      a.shape == BinaryArrayType::RectangularOffset;
        bool rectangular = a.shape == BinaryArrayType::Rectangular ||
                           a.shape == BinaryArrayType::RectangularOffset;
        int32_t rank;
        if (!Count(rank, "array rank")) return false;
        // Only rectangular shapes may have several dimensions; a jagged array has one, its
        // elements being arrays themselves.
        if (rank < 1 || rank > 32 || (!rectangular && rank != 1)) return Fail("invalid array rank");
        a.lengths.resize(static_cast<size_t>(rank));
        a.lowerBounds.assign(static_cast<size_t>(rank), 0);
        // Lengths 3 and 4 give 12 elements, and a zero length gives none. The limit is tested
        // after each factor, so an oversized product is refused before the next length is read.
        uint64_t total = 1;
        for (int32_t& n : a.lengths) {
            if (!Count(n, "array length")) return false;
            total *= static_cast<uint64_t>(n);
            if (total > limits_.maxValues) return Fail("too many values");
        }
        if (offset) {
            // Other shapes keep the zeros assigned above and have no bounds in the stream. The sum
            // is made in 64 bits so that it cannot overflow: a bound of 2147483646 allows length
            // 2, whose last index is 2147483647, but not length 3.
            for (size_t i = 0; i < a.lowerBounds.size(); ++i) {
                int32_t& b = a.lowerBounds[i];
                if (!I32(b)) return false;
                // The last index must fit in Int32 as well.
                if (a.lengths[i] > 0 && int64_t{b} + a.lengths[i] - 1 > INT32_MAX)
                    return Fail("array bounds out of range");
            }
        }
        if (!TypeKind(a.elementType.binaryType) || !TypeAdditionalInfo(a.elementType)) return false;
        size_t count = static_cast<size_t>(total);
        // Primitive elements are stored bare, one after another; other kinds come as records and
        // may include runs of nulls.
        if (a.elementType.binaryType == BinaryType::Primitive) {
            if (!PrimitiveElements(a, count)) return false;
        } else {
            Slot slot = a.elementType.binaryType == BinaryType::Object ? Slot::ObjectElement
                                                                       : Slot::Element;
            if (!RecordElements(a, count, depth, slot)) return false;
        }
        doc_.objects_.emplace(id, std::move(a));
        return true;
    }

    std::span<const uint8_t> in_;
    ReadLimits limits_;
    // Offset of the next unread byte; it never passes the end of in_, so Remaining cannot wrap.
    size_t pos_ = 0;
    std::string error_;
    size_t errorOffset_ = 0;
    // Running total for the whole document; it only grows, so the limit covers all objects
    // together and not each one.
    size_t valueCount_ = 0;
    Document doc_;
    // Ids of objects whose reading has begun; while a nested object is read, this holds ids that
    // doc_ does not have yet.
    std::set<int32_t> ids_;
    // Keyed by the id of the defining class record; the pointers refer to metadata owned by doc_.
    std::map<int32_t, const ClassInfo*> metadata_;
    std::vector<std::pair<int32_t, size_t>> references_;   // id, offset of the reference
    std::vector<std::pair<int32_t, size_t>> libraryUses_;  // id, offset of the use
};

// Each call builds a new Reader, so ids, metadata and the value budget never carry over from one
// stream to the next.
DecodeResult Decode(std::span<const uint8_t> bytes, const ReadLimits& limits) {
    return Reader(bytes, limits).Run();
}

}  // namespace nrbf
