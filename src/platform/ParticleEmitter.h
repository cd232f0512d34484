// Confetti: small coloured rectangles that fly out in the emitter's direction, spin, fall
// under gravity and fade. Positions are world units, drawn through the scene's camera.
#pragma once

#include <vector>

#include "platform/Graphic.h"

class ParticleEmitter : public Graphic {
  public:
    ParticleEmitter() { raycastTarget = false; }

    Vec3 position{0, 0, 0};  // world position
    Vec3 rotation{0, 0, 0};  // Euler angles in degrees; (0,0,0) emits along +z, (-90,0,0) up
    float gravityModifier = 1;
    float speedMin = 9, speedMax = 16;  // world units per second
    float spreadDegrees = 30;           // half-angle of the cone
    float lifetime = 3.0f;
    float sizeMin = 0.12f, sizeMax = 0.26f;

    void Emit(int count);
    int AliveCount() const { return static_cast<int>(particles_.size()); }
    int EmittedTotal() const { return emittedTotal_; }
    Vec2 Direction() const;  // unit direction in the x-y plane
    // The mean position and velocity of the particles alive (zero when there are none).
    Vec2 MeanPosition() const;
    Vec2 MeanVelocity() const;

    void Draw(Renderer& renderer, const Affine& localToScreen) const override;

  protected:
    void EveryFrame() override;

  private:
    struct Particle {
        Vec2 pos, vel;
        float angle, spin, size, age, life;
        Colour colour;
    };
    std::vector<Particle> particles_;
    int emittedTotal_ = 0;
};
