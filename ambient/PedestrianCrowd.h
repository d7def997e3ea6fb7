#pragma once
// People walking the sidewalks. The street's own kit: the scene gives it the sidewalks' waypoint
// chains, a pool of people (each a navmesh agent, hidden until used) and a cap on how many walk at
// once. Around the player, within the spawn distances, it starts people somewhere along a chain,
// walking one way or the other; each walks its chain point to point and leaves at the chain's end
// or when the player is far from it. Someone who has not moved for a while (hemmed in by a crowd
// at a corner) leaves too and another takes their place. Nobody is sent anywhere but the chains'
// points, which lie on the sidewalks, so people never walk into the store or along the road.
//
// The kit runs on its own from its frame step; the rest of the game only reads who is walking.
#include <random>
#include <vector>

#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace cs {

class PedestrianCrowd : public Component {
 public:
  // Scene data.
  std::vector<std::vector<Vector3>> chains;  // each at least two points, along a sidewalk
  std::vector<Ref<GameObject>> people;       // the pool: each with a NavMeshAgent
  int maxAlive = 12;
  float minSpawnDistance = 6;   // nobody appears right beside the player
  float maxSpawnDistance = 40;  // nor out of sight down the street
  float leaveDistance = 50;     // beyond this from the player, a walker leaves
  float spawnInterval = 0.6f;   // seconds between two people starting
  float minSpeed = 1.1f, maxSpeed = 1.6f;
  float stuckSeconds = 5;  // this long within kStuckReach of one spot and a walker leaves
  static constexpr float kStuckReach = 0.4f;
  static constexpr float kPointReach = 0.6f;

  struct Walker {
    Ref<GameObject> person;
    Ref<NavMeshAgent> agent;
    int walk = 0;  // numbers each walk from its start, so a pooled person is told from its last
    int chain = 0;
    int point = 0;       // the chain point walked to
    int direction = 1;   // +1 along the chain, -1 against it
    Vector3 anchor;      // where it stood when the stuck watch last restarted
    float stillFor = 0;  // seconds within kStuckReach of anchor
  };

  void Update() override;

  const std::vector<Walker>& walkers() const { return walkers_; }
  std::vector<Vector3> positions() const;
  int alive() const { return static_cast<int>(walkers_.size()); }
  int leftStuck() const { return leftStuck_; }

  // One step of the kit; Update runs it with the frame's time.
  void Step(float dt, Vector3 player, bool hasPlayer);

 private:
  bool TrySpawn(Vector3 player, bool hasPlayer);
  void Leave(size_t index);
  bool Walk(Walker& w, float dt, Vector3 player, bool hasPlayer);

  std::vector<Walker> walkers_;
  std::vector<Ref<GameObject>> idle_;
  Ref<GameObject> player_;
  float playerLookup_ = 0;  // seconds until the next search for a player not found
  // The kit's own draws, so the street's people never shift the game's random sequence.
  std::minstd_rand random_{19};
  float spawnTimer_ = 0;
  int walks_ = 0;
  int leftStuck_ = 0;
  bool pooled_ = false;
};

}  // namespace cs
