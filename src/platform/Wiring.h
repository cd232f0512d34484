// The pointers the scene builder must set on a component before its scene starts. Each
// component names them (Component::Needs) and the builder checks the whole tree once
// (CheckWiring), so a component uses them without testing each for null.
#pragma once

#include <string>
#include <vector>

class Component;
class SceneObject;

class Wiring {
  public:
    // Records name as missing when pointer is null.
    void Need(const char* name, const void* pointer) {
        if (!pointer) missing_.emplace_back(name);
    }
    // Records name as missing when set is false (a callback the builder must give).
    void NeedSet(const char* name, bool set) {
        if (!set) missing_.emplace_back(name);
    }
    // Records name as missing when the list holds fewer than atLeast pointers or a null one.
    template <class List>
    void NeedEach(const char* name, const List& pointers, size_t atLeast) {
        bool whole = pointers.size() >= atLeast;
        for (const auto* p : pointers) whole = whole && p != nullptr;
        if (!whole) missing_.emplace_back(name);
    }
    const std::vector<std::string>& Missing() const { return missing_; }

  private:
    std::vector<std::string> missing_;
};

// Asks every component under root, active or not, what it needs. False when anything is
// unset, with one line per missing pointer in error:
// "component X on object Y: pointer Z not set".
bool CheckWiring(const SceneObject& root, std::string& error);

// A component's class name, as the report shows it.
std::string ComponentName(const Component& component);
