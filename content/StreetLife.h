#pragma once
// The street's life beyond the traffic: people on the sidewalks, the awning and the ticker over
// the store front, the lamps and benches switched as the player passes, the bus stop's timetable
// and the guided run's welcome sign.
namespace cs::content {

struct StoreLayout;

void BuildPedestrians(const StoreLayout& s);
void BuildStreetScenery(const StoreLayout& s);

}  // namespace cs::content
