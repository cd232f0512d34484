// Shows one of two pictures by a setting: the settings page's switches and their icons
// follow the music and sound switches of the save record.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Wiring.h"

class ImageElement;
class Picture;

class SwitchLook : public Component {
  public:
    std::function<bool()> state;
    ImageElement* image = nullptr;
    const Picture* on = nullptr;
    const Picture* off = nullptr;

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("image", image);
        w.NeedSet("state", static_cast<bool>(state));
    }

  protected:
    void Activated() override { Sync(); }
    void LateEveryFrame() override { Sync(); }

  private:
    void Sync();
};
