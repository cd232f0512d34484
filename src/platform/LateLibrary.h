// Libraries reached only when they are first needed (SDL_mixer when the sound starts,
// SDL_image when a picture must be rasterised or saved), so a start that does not need them
// does not load them and the libraries they pull in. Each keeps a table of the calls it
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

// Fills `calls` (a table with one pointer per name in LIST, named as the library's calls
// without PREFIX) from LIBRARY; returns false from the enclosing function when one is missing.
#define JKB_LATE_FIND(prefix, name)                                                        \
    if (!(calls.name = reinterpret_cast<decltype(calls.name)>(                             \
              late_library::Find(library, file, #prefix #name, why))))                     \
        return nullptr;
#define JKB_LATE_TAKE(prefix, name) calls.name = &::prefix##name;
