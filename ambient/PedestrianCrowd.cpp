/*
 * Keeps a moving population of walkers by lending hidden people from a pool and taking them back.
 * Update finds the player and hands over to Step, which first advances the current walkers through
 * Walk, sends home through Leave those for whom it returns false, and then starts at most one new
 * person through TrySpawn. A person is either in `idle_` or held by one entry of `walkers_`, and
 * both Leave and TrySpawn must keep it so.
 */
#include "ambient/PedestrianCrowd.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"

namespace cs {

namespace {

float Flat(Vector3 a, Vector3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

std::vector<Vector3> PedestrianCrowd::positions() const {
  std::vector<Vector3> out;
  out.reserve(walkers_.size());
  for (const Walker& w : walkers_)
    if (w.person) out.push_back(w.person->transform().position());
  return out;
}

void PedestrianCrowd::Update() {
  // A scene without a player (a benchmark's) is searched once a second, not every frame.
  if (!player_ && (playerLookup_ -= Time::deltaTime()) <= 0) {
    playerLookup_ = 1;
    player_ = Ref<GameObject>(GameObject::FindWithTag("Player"));
  }
  Vector3 at = player_ ? player_->transform().position() : Vector3{};
  Step(Time::deltaTime(), at, static_cast<bool>(player_));
}

void PedestrianCrowd::Step(float dt, Vector3 player, bool hasPlayer) {
  // The pool is gathered once, on the first step, from the people hidden at that moment; later
  // additions to `people` are not picked up.
  if (!pooled_) {
    for (const Ref<GameObject>& p : people)
      if (p && !p->activeSelf()) idle_.push_back(p);
    pooled_ = true;
  }
  // Runs backwards because Leave erases entry i: the entries that shift down have already been
  // walked this step.
  for (size_t i = walkers_.size(); i-- > 0;)
    if (!Walk(walkers_[i], dt, player, hasPlayer)) Leave(i);
  spawnTimer_ -= dt;
  if (spawnTimer_ > 0) return;
  // Restarted before the attempt, so a failed one also waits a full interval.
  spawnTimer_ = spawnInterval;
  if (alive() < maxAlive && !idle_.empty() && !chains.empty()) TrySpawn(player, hasPlayer);
}

bool PedestrianCrowd::Walk(Walker& w, float dt, Vector3 player, bool hasPlayer) {
  if (!w.person || !w.agent || !w.person->activeInHierarchy()) return false;
  Vector3 at = w.person->transform().position();
  if (hasPlayer && Flat(at, player) > leaveDistance) return false;
  const std::vector<Vector3>& chain = chains[static_cast<size_t>(w.chain)];
  if (Flat(at, chain[static_cast<size_t>(w.point)]) < kPointReach || w.agent->arrived()) {
    int next = w.point + w.direction;
    // The chain's end: the walker has walked off the street.
    if (next < 0 || next >= static_cast<int>(chain.size())) return false;
    w.point = next;
    if (!w.agent->SetDestination(chain[static_cast<size_t>(next)])) return false;
  }
  // Progress is measured from the anchor, not frame to frame, so shuffling on the spot still
  // counts as standing. At 1.1 units a second the 0.4 reach is passed in about 0.36 s, far below
  // the 5 s limit.
  if (Flat(at, w.anchor) > kStuckReach) {
    w.anchor = at;
    w.stillFor = 0;
  } else if ((w.stillFor += dt) > stuckSeconds) {
    ++leftStuck_;
    Debug::Log(w.person->name() + " could not walk on and left the street");
    return false;
  }
  return true;
}

bool PedestrianCrowd::TrySpawn(Vector3 player, bool hasPlayer) {
  // A few draws for a spot within the spawn distances that nobody stands on.
  for (int attempt = 0; attempt < 8; ++attempt) {
    auto pick = [this](int n) {
      return static_cast<int>(random_() % static_cast<unsigned>(std::max(n, 1)));
    };
    int c = pick(static_cast<int>(chains.size()));
    const std::vector<Vector3>& chain = chains[static_cast<size_t>(c)];
    if (chain.size() < 2) continue;
    // Picks a stretch between points s and s + 1, hence one fewer choice than points.
    int s = pick(static_cast<int>(chain.size()) - 1);
    float t = static_cast<float>(random_() % 1000) / 1000.f;
    Vector3 a = chain[static_cast<size_t>(s)], b = chain[static_cast<size_t>(s) + 1];
    Vector3 at = a + (b - a) * t;
    if (hasPlayer) {
      float d = Flat(at, player);
      if (d < minSpawnDistance || d > maxSpawnDistance) continue;
    }
    bool crowded = false;
    for (const Walker& w : walkers_)
      crowded = crowded || (w.person && Flat(w.person->transform().position(), at) < 1.5f);
    if (crowded) continue;
    Walker w;
    w.person = idle_.back();
    w.chain = c;
    w.direction = random_() % 2 == 0 ? 1 : -1;
    // On the stretch from point 2 to 3, a forward walker heads for 3 and a backward one for 2.
    w.point = w.direction > 0 ? s + 1 : s;
    w.anchor = at;
    w.person->transform().SetPosition(at);
    w.person->SetActive(true);
    w.agent = Ref<NavMeshAgent>(w.person->GetComponent<NavMeshAgent>());
    if (!w.agent) {
      w.person->SetActive(false);
      return false;
    }
    w.agent->speed = minSpeed + (maxSpeed - minSpeed) * static_cast<float>(random_() % 100) / 99.f;
    if (!w.agent->SetDestination(chain[static_cast<size_t>(w.point)])) {
      w.person->SetActive(false);
      return false;
    }
    // Taken from the pool only now, so the failed starts above leave the person there, hidden
    // again.
    idle_.pop_back();
    w.walk = ++walks_;
    walkers_.push_back(std::move(w));
    return true;
  }
  return false;
}

void PedestrianCrowd::Leave(size_t index) {
  Walker& w = walkers_[index];
  // Must come before the erase, which ends the life of the entry `w` refers to.
  if (w.person) {
    w.person->SetActive(false);
    idle_.push_back(w.person);
  }
  walkers_.erase(walkers_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace cs
