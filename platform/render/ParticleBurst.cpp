/*
 * Launches, moves and ages the specks of a burst. Play() fills particles_ with randomly tilted
 * velocities, Update() moves them and drops the expired ones, and ColorOf() and SizeOf() work out
 * the look from age over life, so nothing about it is stored. Awake() seeds the random stream from
 * the instance ID.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"

namespace cs {

namespace {
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

float ParticleBurst::Next() {
  rng_ = rng_ * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below
  // 1.
  return static_cast<float>(rng_ >> 8) / 16777216.f;
}

void ParticleBurst::Awake() {
  rng_ = static_cast<uint32_t>(GetInstanceID()) * 2654435761u + 12345u;
  if (playOnAwake) Play();
}

void ParticleBurst::Play() {
  particles_.clear();
  played_ = true;
  Vector3 origin = transform().position();
  Vector3 axis = transform().TransformDirection(direction).normalized();
  // A direction too short to normalise falls back to straight up.
  if (axis.sqrMagnitude() < 0.5f) axis = Vector3::up();
  // Two directions across the axis, to tilt each particle away from it.
  Vector3 side = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::up()).normalized()
                                          : Vector3::Cross(axis, Vector3::right()).normalized();
  Vector3 other = Vector3::Cross(axis, side);
  float maxTilt = std::clamp(spread, 0.f, 180.f) * kDeg2Rad;
  for (int i = 0; i < std::max(count, 0); ++i) {
    // Uniform over the spherical cap of the cone.
    float cosTilt = 1 - Next() * (1 - std::cos(maxTilt));
    // With a spread of 60, cosTilt runs from 1 down to 0.5; max() keeps rounding from putting a
    // negative number under the root.
    float sinTilt = std::sqrt(std::max(0.f, 1 - cosTilt * cosTilt));
    float turn = Next() * 6.2831853f;
    Vector3 dir = axis * cosTilt + (side * std::cos(turn) + other * std::sin(turn)) * sinTilt;
    Particle p;
    p.position = origin;
    p.velocity = dir * (speed * (0.6f + 0.4f * Next()));
    // The floor keeps life above zero, since age is divided by it later.
    p.life = std::max(lifetime * (1 - Next() / 3), 1e-3f);
    particles_.push_back(p);
  }
}

void ParticleBurst::Stop() {
  particles_.clear();
}

void ParticleBurst::Update() {
  float dt = Time::deltaTime();
  if (dt > 0) {
    for (Particle& p : particles_) {
      p.age += dt;
      p.velocity.y -= gravity * dt;
      p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  }
  // played_ holds off destruction until a first Play(), as an unplayed burst is empty too. Stop()
  // also empties the list, so the next Update() then destroys the object.
  if (played_ && particles_.empty() && destroyWhenDone) {
    played_ = false;
    gameObject().runtime().Destroy(gameObject());
  }
}

Color ParticleBurst::ColorOf(const Particle& p) const {
  return Lerp(startColor, endColor, std::clamp(p.age / p.life, 0.f, 1.f));
}

float ParticleBurst::SizeOf(const Particle& p) const {
  return size * (1 - 0.66f * std::clamp(p.age / p.life, 0.f, 1.f));
}

void ParticleBurst::OnEnable() {
  RenderLists::Of(*this).bursts.Add(this);
}
void ParticleBurst::OnDisable() {
  RenderLists::Of(*this).bursts.Remove(this);
}
const std::vector<ParticleBurst*>& ParticleBurst::active() {
  return RenderLists::Current().bursts.items();
}

}  // namespace cs
