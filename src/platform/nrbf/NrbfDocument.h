// The objects of one decoded MS-NRBF stream: class instances with named members, arrays and
// strings, each under its object id, plus the library names. Member values and array
// elements are primitives, null, or references to other objects by id, so a document can
// hold any graph the stream describes (cycles included) without owning pointers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/nrbf/NrbfTypes.h"

namespace nrbf {

// The declared type of a member or array element.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
    std::string className;                          // for SystemClass and Class
    int32_t libraryId = 0;                          // for Class

    static MemberType Kind(BinaryType t) { return {t, PrimitiveType::Null, {}, 0}; }
    static MemberType Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
    static MemberType ClassOf(std::string name, int32_t libraryId) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), libraryId};
    }
    static MemberType SystemClassOf(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), 0};
    }
    static MemberType ArrayOf(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, 0}; }
};

// The metadata that class records carry and ClassWithId records reuse.
struct ClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    bool hasMemberTypes = false;
    std::vector<MemberType> memberTypes;  // one per member when hasMemberTypes
    bool systemClass = false;
    int32_t libraryId = 0;  // for non-system classes
};

struct ClassObject {
    const ClassInfo* info = nullptr;  // owned by the document
    std::vector<Value> values;        // one per member, in member order

    const std::string& ClassName() const { return info->name; }
    // The value of the member with this name, or null when there is no such member.
    const Value* Member(std::string_view name) const;
};

enum class ArrayKind { SinglePrimitive, SingleObject, SingleString, General };

struct ArrayObject {
    ArrayKind kind = ArrayKind::SinglePrimitive;
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<int32_t> lengths;      // one per dimension
    std::vector<int32_t> lowerBounds;  // one per dimension (zero unless an offset shape)
    MemberType elementType;            // SingleObject: Object; SingleString: String
    std::vector<Value> elements;       // row-major

    // True for a one-dimensional, zero-based array of primitives of kind p.
    bool IsPrimitiveVector(PrimitiveType p) const;
};

struct StringObject {
    std::string value;  // UTF-8
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

class Document {
  public:
    Document() = default;
    Document(Document&&) = default;
    Document& operator=(Document&&) = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    int32_t RootId() const { return rootId_; }
    const Object* Root() const { return Find(rootId_); }
    const Object* Find(int32_t id) const;
    // The object a value refers to, or null when the value is not a reference.
    const Object* Resolve(const Value& value) const;
    template <class T>
    const T* ResolveAs(const Value& value) const {
        const Object* o = Resolve(value);
        return o ? std::get_if<T>(o) : nullptr;
    }
    const std::string* LibraryName(int32_t libraryId) const;
    const std::map<int32_t, Object>& Objects() const { return objects_; }
    const std::map<int32_t, std::string>& Libraries() const { return libraries_; }

  private:
    friend class Reader;
    int32_t rootId_ = 0;
    // Ordered maps: ids come from the file, and a hash of attacker-chosen keys can be made
    // to collide.
    std::map<int32_t, Object> objects_;
    std::map<int32_t, std::string> libraries_;
    std::vector<std::unique_ptr<ClassInfo>> classInfos_;
};

}  // namespace nrbf
