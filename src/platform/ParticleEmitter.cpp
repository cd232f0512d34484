/*
 * Throws, moves and draws confetti, all held in one list of live particles. Emit appends to it
 * with random values from the platform's generator, EveryFrame ages and moves the entries and
 * drops the expired ones, and Draw turns their world positions into output pixels through the
 * scene's main camera.
 */
#include "platform/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"

namespace {
constexpr float kDeg = 3.14159265358979f / 180.f;
const Colour kConfetti[] = {{0.95f, 0.26f, 0.33f},
                            {1.0f, 0.80f, 0.20f},
                            {0.27f, 0.78f, 0.45f},
                            {0.30f, 0.62f, 0.96f},
                            {0.85f, 0.42f, 0.95f},
                            {1.0f, 0.55f, 0.20f},
                            {1, 1, 1}};
}  // namespace

Vec2 ParticleEmitter::Direction() const {
    // Turning +z about x by rx, then about z by rz, seen in the x-y plane.
    float rx = rotation.x * kDeg, rz = rotation.z * kDeg;
    // Turning +z about x leaves -sin(rx) in y, and the z part is dropped: rx = -90 gives (0, 1),
    // straight up.
    Vec2 d{0, -std::sin(rx)};
    Vec2 r{d.x * std::cos(rz) - d.y * std::sin(rz), d.x * std::sin(rz) + d.y * std::cos(rz)};
    float len = r.Length();
    // An emitter facing along z has almost no length in this plane and cannot be normalised, so up
    // stands in.
    return len > 1e-4f ? r / len : Vec2{0, 1};
}

Vec2 ParticleEmitter::MeanPosition() const {
    Vec2 sum{0, 0};
    for (const Particle& p : particles_) sum = sum + p.pos;
    return particles_.empty() ? sum : sum / static_cast<float>(particles_.size());
}

Vec2 ParticleEmitter::MeanVelocity() const {
    Vec2 sum{0, 0};
    for (const Particle& p : particles_) sum = sum + p.vel;
    return particles_.empty() ? sum : sum / static_cast<float>(particles_.size());
}

void ParticleEmitter::Emit(int count) {
    Random& rnd = GetScene().GetPlatform().random;
    Vec2 dir = Direction();
    float base = std::atan2(dir.y, dir.x);
    constexpr size_t kMaxAlive = 2000;
    // The cap bounds the live particles: with 1950 alive, a count of 100 adds 50.
    for (int i = 0; i < count && particles_.size() < kMaxAlive; ++i) {
        // The order of these draws is part of what a seed reproduces; moving or adding one changes
        // the particles that follow.
        float a = base + rnd.Range(-spreadDegrees, spreadDegrees) * kDeg;
        float sp = rnd.Range(speedMin, speedMax);
        Particle p;
        p.pos = {position.x + rnd.Range(-1.5f, 1.5f), position.y};
        p.vel = {std::cos(a) * sp, std::sin(a) * sp};
        p.angle = rnd.Range(0.f, 360.f);
        p.spin = rnd.Range(-540.f, 540.f);
        p.size = rnd.Range(sizeMin, sizeMax);
        p.age = 0;
        // Lives of 70 to 100 percent (2.1 to 3 s by default) keep a burst from vanishing all at
        // once.
        p.life = lifetime * rnd.Range(0.7f, 1.0f);
        p.colour = kConfetti[rnd.Range(0, static_cast<int>(std::size(kConfetti)))];
        particles_.push_back(p);
    }
    emittedTotal_ += count;
}

void ParticleEmitter::EveryFrame() {
    float dt = DeltaTime();
    float g = -9.81f * gravityModifier;
    for (Particle& p : particles_) {
        p.age += dt;
        p.vel.y += g * dt;
        // Paper drags in the air: the speed settles instead of growing without end.
        float drag = std::exp(-1.8f * dt);
        // An exponential factor makes two half steps brake as much as one whole step, so drag
        // hardly depends on the frame rate. At gravityModifier 1 the fall settles near 9.81 / 1.8,
        // about 5.4 units per second.
        p.vel = p.vel * drag;
        p.pos = p.pos + p.vel * dt;
        p.angle += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
}

void ParticleEmitter::Draw(Renderer& renderer, const Affine&) const {
    const Camera* cam = GetScene().MainCamera();
    if (!cam || particles_.empty()) return;
    Vec2 out = renderer.OutputSize();
    const Screen& scr = GetScene().GetPlatform().screen;
    // Camera positions are in screen units and the renderer's output may differ in size: a width
    // of 540 drawn to 1080 pixels gives 2.
    float sx = scr.width > 0 ? out.x / static_cast<float>(scr.width) : 1.f;
    float sy = scr.height > 0 ? out.y / static_cast<float>(scr.height) : 1.f;
    // orthographicSize is half the visible height: 5 units on 960 pixels gives 96 pixels per unit.
    float pxPerUnit = out.y / (2 * cam->orthographicSize);
    for (const Particle& p : particles_) {
        // Opaque until the last 35 percent of life: with a life of 2 s the fade starts at 1.3 s
        // and is at half by 1.65 s.
        float fade = Clamp01((p.life - p.age) / (p.life * 0.35f));
        Colour c = p.colour * colour;
        c.a *= fade;
        if (c.a <= 0) continue;
        Vec2 centre = cam->WorldToScreen({p.pos.x, p.pos.y, 0});
        centre = {centre.x * sx, centre.y * sy};
        // A flat rectangle turning in 3D: its height shrinks and grows as it spins.
        float w = p.size * pxPerUnit,
              h = w * 0.55f * (0.35f + 0.65f * std::fabs(std::cos(p.angle * kDeg * 0.7f)));
        float ca = std::cos(p.angle * kDeg), sa = std::sin(p.angle * kDeg);
        // Half the width and half the height as vectors at right angles; the corners are the
        // centre plus or minus each, in the same order as uvs.
        Vec2 ax{ca * w * 0.5f, sa * w * 0.5f}, ay{-sa * h * 0.5f, ca * h * 0.5f};
        Vec2 corners[4] = {centre - ax + ay, centre + ax + ay, centre + ax - ay, centre - ax - ay};
        Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        renderer.DrawQuad(nullptr, corners, uvs, c, {w, h});
    }
}
