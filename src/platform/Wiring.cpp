/*
 * Walks a scene tree depth first, lets each component report its unset pointers into a fresh
 * Wiring, and gathers them into one newline-separated report.
 */
#include "platform/Wiring.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#endif

#include "platform/Component.h"
#include "platform/SceneObject.h"

std::string ComponentName(const Component& component) {
    const char* mangled = typeid(component).name();
#if defined(__GNUC__) || defined(__clang__)
    int status = 0;
    // The demangler allocates with malloc, so the buffer needs free; returning a std::string
    // copies the text before it is released.
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status == 0 && plain) return plain.get();
#endif
    return mangled;
}

namespace {
void Check(const SceneObject& object, std::string& error) {
    for (const auto& c : object.Components()) {
        Wiring w;
        c->Needs(w);
        for (const std::string& name : w.Missing()) {
            if (!error.empty()) error += '\n';
            error += "component " + ComponentName(*c) + " on object " + object.Path() +
                     ": pointer " + name + " not set";
        }
    }
    for (const auto& child : object.Children()) Check(*child, error);
}
}  // namespace

// error is written only on failure, so a caller's earlier text survives a tree that is fully
// wired.
bool CheckWiring(const SceneObject& root, std::string& error) {
    std::string report;
    Check(root, report);
    if (report.empty()) return true;
    error = report;
    return false;
}
