/*
 * Answers lookups in a decoded document by member name, object id or library id, giving null when
 * nothing matches.
 */
#include "platform/nrbf/NrbfDocument.h"

namespace nrbf {

const Value* ClassObject::Member(std::string_view name) const {
    if (!info) return nullptr;
    // Bounded by both lists, so an object with fewer values than names is not read past its end.
    for (size_t i = 0; i < info->memberNames.size() && i < values.size(); ++i)
        if (info->memberNames[i] == name) return &values[i];
    return nullptr;
}

// An array without lower bounds counts as zero-based.
bool ArrayObject::IsPrimitiveVector(PrimitiveType p) const {
    return elementType.binaryType == BinaryType::Primitive && elementType.primitive == p &&
           lengths.size() == 1 && (lowerBounds.empty() || lowerBounds[0] == 0);
}

const Object* Document::Find(int32_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : &it->second;
}

// Null, primitives and unknown ids all give null.
const Object* Document::Resolve(const Value& value) const {
    const ObjectRef* ref = std::get_if<ObjectRef>(&value);
    return ref ? Find(ref->id) : nullptr;
}

const std::string* Document::LibraryName(int32_t libraryId) const {
    auto it = libraries_.find(libraryId);
    return it == libraries_.end() ? nullptr : &it->second;
}

}  // namespace nrbf
