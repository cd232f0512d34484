// Decodes an MS-NRBF stream into a Document, treating the bytes as untrusted: only the
// record kinds of the object grammar are accepted (no method calls), every read is
// bounds-checked, nesting is limited, no buffer is sized from a length the rest of the input
// cannot hold, and any malformed input ends in an error message, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/NrbfDocument.h"

namespace nrbf {

struct ReadLimits {
    int maxDepth = 64;                   // records nested inside member values or elements
    size_t maxValues = size_t{1} << 20;  // member names, values and array elements in all
};

struct DecodeResult {
    std::optional<Document> document;
    std::string error;  // what was wrong, when document is empty
    size_t offset = 0;  // byte offset at which the error was found

    explicit operator bool() const { return document.has_value(); }
};

// Decodes one whole stream: header, records, message end, and nothing after it.
DecodeResult Decode(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace nrbf
