#pragma once
// The street's life beyond the traffic: people on the sidewalks, the awning and the ticker over
// the store front, the lamps and benches switched as the player passes, the bus stop's timetable
// and the guided run's welcome sign.
#include "platform/scene/Object.h"

namespace cs {
class PedestrianCrowd;
class RunState;
}  // namespace cs

namespace cs::content {

struct StoreLayout;

PedestrianCrowd& BuildPedestrians(const StoreLayout& s);
// The guided run's welcome sign and the timetable follow `run`.
void BuildStreetScenery(const StoreLayout& s, const Ref<RunState>& run);

}  // namespace cs::content
