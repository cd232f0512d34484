// libFuzzer target for the save-file reader: any input must decode or fail with a reason,
// without crashing, hanging or allocating beyond what the input can hold; a decoded
// document's references must all resolve; and a record read from any input must write and
// read back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "core/SaveLoad.h"
#include "platform/nrbf/NrbfReader.h"

namespace {

void CheckResolves(const nrbf::Document& doc, const nrbf::Value& v) {
    if (std::holds_alternative<nrbf::ObjectRef>(v) && !doc.Resolve(v)) __builtin_trap();
}

void CheckDocument(const nrbf::Document& doc) {
    if (!doc.Root()) __builtin_trap();
    for (const auto& [id, object] : doc.Objects()) {
        if (const auto* c = std::get_if<nrbf::ClassObject>(&object)) {
            if (c->values.size() != c->info->memberNames.size()) __builtin_trap();
            for (const auto& v : c->values) CheckResolves(doc, v);
        } else if (const auto* a = std::get_if<nrbf::ArrayObject>(&object)) {
            uint64_t count = 1;
            for (int32_t n : a->lengths) count *= static_cast<uint64_t>(n);
            if (count != a->elements.size()) __builtin_trap();
            for (const auto& v : a->elements) CheckResolves(doc, v);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    nrbf::DecodeResult decoded = nrbf::Decode(bytes);
    if (decoded) {
        CheckDocument(*decoded.document);
    } else if (decoded.error.empty() || decoded.offset > size) {
        __builtin_trap();
    }

    const auto created = nrbf::DateTime::Make(638700000000000000, nrbf::DateTimeKind::Local);
    SaveData record;
    std::string error;
    if (SaveLoad::Decode(bytes, created, record, error)) {
        const auto written = SaveLoad::Encode(record);
        SaveData again;
        if (!SaveLoad::Decode(written, created, again, error)) __builtin_trap();
        if (SaveLoad::Encode(again) != written) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
