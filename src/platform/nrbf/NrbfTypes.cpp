/*
 * Answers three questions about stream values: which primitive kind a Value holds, whether a raw
 * byte is a primitive kind that can carry data, and what a record code is called. The functions
 * share no state and depend on no call order. The writer uses the first of them to pick the type
 * byte of a typed primitive.
 */
#include "platform/nrbf/NrbfTypes.h"

namespace nrbf {

namespace {
// Joins lambdas into one overload set for std::visit. Keep one lambda per alternative: without the
// int16_t one, integral promotion would pick the int32_t lambda and report Int32.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
// Deduces the lambda types, which have no names a caller could write.
template <class... F>
Overload(F...) -> Overload<F...>;
}  // namespace

std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value) {
    using P = PrimitiveType;
    // std::visit needs the same return type from every lambda, so each spells out the optional,
    // even where it returns nullopt.
    return std::visit(Overload{
                          [](std::monostate) -> std::optional<P> { return std::nullopt; },
                          [](const ObjectRef&) -> std::optional<P> { return std::nullopt; },
                          [](bool) -> std::optional<P> { return P::Boolean; },
                          [](uint8_t) -> std::optional<P> { return P::Byte; },
                          [](int8_t) -> std::optional<P> { return P::SByte; },
                          [](int16_t) -> std::optional<P> { return P::Int16; },
                          [](uint16_t) -> std::optional<P> { return P::UInt16; },
                          [](int32_t) -> std::optional<P> { return P::Int32; },
                          [](uint32_t) -> std::optional<P> { return P::UInt32; },
                          [](int64_t) -> std::optional<P> { return P::Int64; },
                          [](uint64_t) -> std::optional<P> { return P::UInt64; },
                          [](float) -> std::optional<P> { return P::Single; },
                          [](double) -> std::optional<P> { return P::Double; },
                          [](const Char&) -> std::optional<P> { return P::Char; },
                          [](const Decimal&) -> std::optional<P> { return P::Decimal; },
                          [](const TimeSpan&) -> std::optional<P> { return P::TimeSpan; },
                          [](const DateTime&) -> std::optional<P> { return P::DateTime; },
                      },
                      value);
}

// Takes the raw byte, so a code can be tested before it is cast to the enum. Code 4 is a gap in
// PrimitiveType; 16 (UInt64) passes, 17 (Null) does not.
bool IsValuePrimitive(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

// Accepts any byte: the gap 18 to 20 and everything above 22 give "unknown". The result is a
// string literal, so it is never null and needs no freeing.
const char* RecordTypeName(uint8_t code) {
    switch (code) {
        case 0:
            return "SerializedStreamHeader";
        case 1:
            return "ClassWithId";
        case 2:
            return "SystemClassWithMembers";
        case 3:
            return "ClassWithMembers";
        case 4:
            return "SystemClassWithMembersAndTypes";
        case 5:
            return "ClassWithMembersAndTypes";
        case 6:
            return "BinaryObjectString";
        case 7:
            return "BinaryArray";
        case 8:
            return "MemberPrimitiveTyped";
        case 9:
            return "MemberReference";
        case 10:
            return "ObjectNull";
        case 11:
            return "MessageEnd";
        case 12:
            return "BinaryLibrary";
        case 13:
            return "ObjectNullMultiple256";
        case 14:
            return "ObjectNullMultiple";
        case 15:
            return "ArraySinglePrimitive";
        case 16:
            return "ArraySingleObject";
        case 17:
            return "ArraySingleString";
        case 21:
            return "MethodCall";
        case 22:
            return "MethodReturn";
        default:
            return "unknown";
    }
}

}  // namespace nrbf
