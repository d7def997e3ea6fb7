#pragma once
// A short burst of small glowing specks (placing a product, throwing a box away). Play() throws
// `count` particles out of the object's position; they fall, fade and are gone after their
// lifetime. Simulated on game time, so a paused game freezes them; the renderer draws them as
// camera-facing dots. The burst has its own random stream: effects never change the game's draws.
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace cs {

class ParticleBurst : public Component {
 public:
  int count = 24;
  float lifetime = 0.7f;       // seconds, each particle varies by up to a third less
  float speed = 2.5f;          // metres per second at launch
  float spread = 60.f;         // cone half-angle in degrees around `direction` (180: all round)
  Vector3 direction{0, 1, 0};  // in the object's own space
  float gravity = 6.f;         // metres per second squared, downwards
  float size = 0.08f;          // metres across at launch; shrinks to a third by the end
  Color startColor{1.f, 0.95f, 0.55f, 1.f};
  Color endColor{1.f, 0.6f, 0.2f, 0.f};
  bool playOnAwake = false;
  // Destroys the object once the last particle has gone.
  bool destroyWhenDone = false;

  struct Particle {
    Vector3 position, velocity;
    float age = 0, life = 1;
  };

  void Play();
  void Stop();
  bool isPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Colour and size of a particle now.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  // Bursts enabled on active objects of the current runtime.
  static const std::vector<ParticleBurst*>& active();

 private:
  float Next();  // uniform in [0, 1)
  std::vector<Particle> particles_;
  uint32_t rng_ = 0;
  bool played_ = false;
};

}  // namespace cs
