// The bits of one value read as another type of the same size (IEEE floats to and from
// their integer images). std::bit_cast where the standard library has it; a copy of the
// bytes, which compilers turn into the same move, where it does not (older libc++ builds,
// such as the web compiler's).
#pragma once

#include <cstring>
#include <type_traits>
#include <version>
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}
