#pragma once
// The season's report a person reads: a chart of money, profit and level over the days for every
// seed and policy (SVG), and a short table of means and spreads across the seeds with what the
// season tells: when a first licence is paid back, profit by level, the costliest refusal reason
// and the days that ended stuck.
#include <string>
#include <vector>
#include "app/simulate/SeedRun.h"

namespace cs::sim {

std::string ChartSvg(const std::vector<DayLine>& lines);
std::string SummaryTable(const std::vector<DayLine>& lines);

}  // namespace cs::sim
