// Libraries reached only when they are first needed (SDL_mixer when the sound starts,
// SDL_image when a picture must be rasterised or saved, SDL_ttf when a text must be measured
// or rendered), so a start that does not need them does not load them and the libraries
// they pull in. Each keeps a table of the calls it
// makes; on a desktop the table is filled from the library's file, the web build links the
// library in and fills it directly.
#pragma once

#include <string>

namespace late_library {
// The library's file, opened for the rest of the run; null with why.
void* Open(const char* file, std::string& why);
// One of its calls by name; null with why.
void* Find(void* library, const char* file, const char* name, std::string& why);

// A library's table of calls, filled the first time it is asked for.
template <class Calls>
class Table {
  public:
    // name: the library's, for the reason it could not be loaded; open: fills the table from
    // the library's file (or directly, where it is linked in), null with why.
    Table(const char* name, const Calls* (*open)(Calls&, std::string&))
        : name_(name), open_(open) {}
    const Calls* Loaded() const { return loaded_; }
    const Calls* Load(std::string& error) {
        if (!tried_) {
            tried_ = true;
            loaded_ = open_(calls_, failure_);
            if (!loaded_) failure_ = std::string(name_) + " could not be loaded: " + failure_;
        }
        if (!loaded_) error = failure_;
        return loaded_;
    }

  private:
    const char* name_;
    const Calls* (*open_)(Calls&, std::string&);
    Calls calls_;
    bool tried_ = false;
    const Calls* loaded_ = nullptr;
    std::string failure_;
};
}  // namespace late_library

// A table's list of calls names each as X(PREFIX, name): the library's call is PREFIX##name,
// the table's pointer `name`. The pointer of one call:
#define JKB_LATE_POINTER(prefix, name) decltype(&::prefix##name) name = nullptr;
// Fills `calls` from `library` (a file named `file`); returns null from the enclosing
// function, with why, when one is missing.
#define JKB_LATE_FIND(prefix, name)                                                        \
    if (!(calls.name = reinterpret_cast<decltype(calls.name)>(                             \
              late_library::Find(library, file, #prefix #name, why))))                     \
        return nullptr;
#define JKB_LATE_TAKE(prefix, name) calls.name = &::prefix##name;
// The file of SDL's library NAME ("SDL2_mixer") as the system's loader names it: its major
// version's.
#if defined(_WIN32)
#define JKB_LATE_FILE(name) name ".dll"
#elif defined(__APPLE__)
#define JKB_LATE_FILE(name) "lib" name "-2.0.0.dylib"
#else
#define JKB_LATE_FILE(name) "lib" name "-2.0.so.0"
#endif
// Defines `const Calls* Open(Calls& calls, std::string& why)`, the filling a Table takes: on
// a desktop from the library's file (opened for the rest of the run), where the library is
// linked in (the web build) directly.
#ifndef __EMSCRIPTEN__
#define JKB_LATE_OPEN(Calls, LIST, libraryFile)                                            \
    const Calls* Open(Calls& calls, std::string& why) {                                    \
        const char* file = libraryFile;                                                    \
        void* library = late_library::Open(file, why);                                     \
        if (!library) return nullptr;                                                      \
        LIST(JKB_LATE_FIND)                                                                \
        return &calls;                                                                     \
    }
#else
#define JKB_LATE_OPEN(Calls, LIST, libraryFile)                                            \
    const Calls* Open(Calls& calls, std::string&) {                                        \
        LIST(JKB_LATE_TAKE)                                                                \
        return &calls;                                                                     \
    }
#endif
