// Shows the picture that belongs to a label's text: the stage-10 entry's portrait follows
// its title, which names the rule mode's last opponent.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Wiring.h"

class ImageElement;
class Picture;
class TextLabel;

class PictureByText : public Component {
  public:
    TextLabel* source = nullptr;
    ImageElement* target = nullptr;
    std::function<const Picture*(const std::string&)> pick;

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("source", source);
        w.Need("target", target);
        w.NeedSet("pick", static_cast<bool>(pick));
    }

  protected:
    void Activated() override { Sync(); }
    void LateEveryFrame() override { Sync(); }

  private:
    void Sync();
    std::string shown_;
    bool synced_ = false;
};
