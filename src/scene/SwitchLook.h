// Shows one of two pictures by a setting: the settings page's switches and their icons
// follow the music and sound switches of the save record.
#pragma once

#include <functional>

#include "platform/Component.h"

class ImageElement;
class Picture;

class SwitchLook : public Component {
  public:
    std::function<bool()> state;
    ImageElement* image = nullptr;
    const Picture* on = nullptr;
    const Picture* off = nullptr;

  protected:
    void Activated() override { Sync(); }
    void LateEveryFrame() override { Sync(); }

  private:
    void Sync();
};
