/*
 * Turns the day lines of simulated runs into an SVG chart and a Markdown summary. Both start from
 * Group, which sorts the lines by policy, seed and day, and then pool values across seeds through
 * Of and Cell. Nothing is kept between calls. Fields read with [] must be present in every line;
 * those read through value() or tested with contains() may be absent.
 */
#include "app/simulate/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace cs::sim {

using json = DayLine;

namespace {

// An empty sample keeps n at 0, which is how Cell tells "no data" from a true mean of zero.
struct Spread {
  double mean = 0, low = 0, high = 0, sd = 0;
  size_t n = 0;
};

// Mean, extremes and sample standard deviation; sd first gathers the squared distances from the
// mean. For 2, 4, 6 the mean is 4, the squares add up to 8, and sd is the root of 8 / 2, which is
// 2.
Spread Of(const std::vector<double>& v) {
  Spread s;
  s.n = v.size();
  if (v.empty()) return s;
  s.low = *std::min_element(v.begin(), v.end());
  s.high = *std::max_element(v.begin(), v.end());
  for (double x : v) s.mean += x;
  s.mean /= static_cast<double>(v.size());
  for (double x : v) s.sd += (x - s.mean) * (x - s.mean);
  // Dividing by n - 1 needs two values or more; a single seed gets a deviation of 0 instead of a
  // division by zero.
  s.sd = v.size() > 1 ? std::sqrt(s.sd / static_cast<double>(v.size() - 1)) : 0;
  return s;
}

std::string Fixed(double v, int decimals = 2) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// With 0 decimals, the values 2, 4, 6 read "4 ± 2 (2…6)".
std::string Cell(const Spread& s, int decimals = 2) {
  if (s.n == 0) return "-";
  return Fixed(s.mean, decimals) + " ± " + Fixed(s.sd, decimals) + " (" + Fixed(s.low, decimals) +
         "…" + Fixed(s.high, decimals) + ")";
}

// Lines grouped by policy, then seed, each run's days in order.
using Runs = std::map<std::string, std::map<int, std::vector<json>>>;

// Copies the lines into nested maps, so policies come out by name and seeds by number whatever
// order the input had. The day sort matters to the callers: they compare a day with the one before
// it and look for the first day that meets a condition.
Runs Group(const std::vector<json>& lines) {
  Runs runs;
  for (const json& l : lines) runs[l["policy"]][l["seed"].get<int>()].push_back(l);
  for (auto& [policy, seeds] : runs)
    for (auto& [seed, days] : seeds)
      std::sort(days.begin(), days.end(),
                [](const json& a, const json& b) { return a["day"] < b["day"]; });
  return runs;
}

// Policies beyond the sixth start again from the first colour.
const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};

// Makes a policy name fit for element text. Quotes pass unchanged, so the result is not meant for
// an attribute value.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

}  // namespace

// Draws three panels under each other, one per field, over the same day axis. Within a panel the
// order of output is the order of painting: frame and grid first, then each policy's seeds, its
// mean and its legend entry.
std::string ChartSvg(const std::vector<json>& lines) {
  Runs runs = Group(lines);
  // Starting at 1 keeps the axis valid even when there are no lines.
  int maxDay = 1;
  for (const json& l : lines) maxDay = std::max(maxDay, l["day"].get<int>());
  struct Panel {
    const char* title;
    const char* field;
  } panels[] = {{"money at the end of the day ($)", "moneyEnd"},
                {"profit of the day ($)", "profit"},
                {"level (as shown)", "level"}};
  const int width = 960, panelHeight = 250, left = 70, right = 190, top = 40, gap = 50;
  const int plotW = width - left - right, plotH = panelHeight - top;
  const int height = 3 * (panelHeight + gap) + 20;
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  for (int p = 0; p < 3; ++p) {
    // Starting from 0 and 1 keeps zero within every panel's range, so money and profit are seen
    // against it.
    double lo = 0, hi = 1;
    for (const json& l : lines) {
      double v = l[panels[p].field].get<double>();
      lo = std::min(lo, v), hi = std::max(hi, v);
    }
    if (hi - lo < 1e-9) hi = lo + 1;
    // Headroom of 5% keeps the highest point off the frame: a range of 0 to 100 becomes 0 to 105.
    hi += (hi - lo) * 0.05;
    const int y0 = p * (panelHeight + gap) + top;
    // Day 1 falls on the left edge and the last day on the right. The plot is 700 wide, so with 8
    // days day 4 is at 70 + 3 * 700 / 7 = 370. A single day is centred, which also avoids dividing
    // by zero.
    auto X = [&](double day) {
      return left + (maxDay == 1 ? plotW / 2.0 : (day - 1) * plotW / (maxDay - 1));
    };
    // SVG counts y downwards, so the value is subtracted from the bottom edge: lo lands at y0 +
    // plotH and hi at y0.
    auto Y = [&](double v) { return y0 + plotH - (v - lo) * plotH / (hi - lo); };
    svg << "<text x=\"" << left << "\" y=\"" << y0 - 12
        << "\" font-size=\"15\" font-weight=\"bold\">" << panels[p].title << "</text>\n";
    svg << "<rect x=\"" << left << "\" y=\"" << y0 << "\" width=\"" << plotW << "\" height=\""
        << plotH << "\" fill=\"none\" stroke=\"#999\"/>\n";
    // Five grid lines at even steps from lo to hi. Labels take one decimal when the range is under
    // 20, where whole numbers could repeat.
    for (int t = 0; t <= 4; ++t) {
      double v = lo + (hi - lo) * t / 4;
      svg << "<line x1=\"" << left << "\" x2=\"" << left + plotW << "\" y1=\"" << Y(v) << "\" y2=\""
          << Y(v) << "\" stroke=\"#eee\"/>"
          << "<text x=\"" << left - 6 << "\" y=\"" << Y(v) + 4 << "\" text-anchor=\"end\">"
          << Fixed(v, std::fabs(hi - lo) < 20 ? 1 : 0) << "</text>\n";
    }
    // Without negative values lo is 0 and the bottom of the frame is already the zero line.
    if (lo < 0)
      svg << "<line x1=\"" << left << "\" x2=\"" << left + plotW << "\" y1=\"" << Y(0) << "\" y2=\""
          << Y(0) << "\" stroke=\"#555\" stroke-dasharray=\"4 3\"/>\n";
    for (int d = 1; d <= maxDay; ++d)
      svg << "<text x=\"" << X(d) << "\" y=\"" << y0 + plotH + 16 << "\" text-anchor=\"middle\">"
          << d << "</text>\n";
    svg << "<text x=\"" << left + plotW / 2 << "\" y=\"" << y0 + plotH + 32
        << "\" text-anchor=\"middle\" fill=\"#555\">day</text>\n";
    // Restarts in each panel, and the map order is fixed, so a policy has the same colour in all
    // of them.
    int colour = 0, legendY = y0 + 10;
    for (auto& [policy, seeds] : runs) {
      const char* c = kColours[colour++ % std::size(kColours)];
      // Gathers this policy's values per day over its seeds for the thick line; a day's mean
      // covers just the seeds that have a line for it.
      std::map<int, std::vector<double>> byDay;
      for (auto& [seed, days] : seeds) {
        std::string points;
        for (const json& d : days) {
          double v = d[panels[p].field].get<double>();
          byDay[d["day"].get<int>()].push_back(v);
          points += Fixed(X(d["day"].get<int>()), 1) + "," + Fixed(Y(v), 1) + " ";
        }
        svg << "<polyline points=\"" << points << "\" fill=\"none\" stroke=\"" << c
            << "\" stroke-opacity=\"0.35\" stroke-width=\"1.2\"/>\n";
        // A licence bought that day: a small triangle on the line.
        size_t owned = 0;
        for (const json& d : days) {
          // Only a list longer than the day before gets a mark: lengths 0, 1, 1, 2 mark the second
          // and fourth days. The first day is compared with 0.
          size_t now = d["licences"].size();
          if (now > owned) {
            double x = X(d["day"].get<int>()), y = Y(d[panels[p].field].get<double>());
            svg << "<path d=\"M" << Fixed(x, 1) << " " << Fixed(y - 9, 1)
                << " l-5 -8 h10 z\" fill=\"" << c << "\"/>\n";
          }
          owned = now;
        }
        for (const json& d : days)
          if (d.value("stuck", false))
            svg << "<circle cx=\"" << X(d["day"].get<int>()) << "\" cy=\""
                << Y(d[panels[p].field].get<double>())
                << "\" r=\"5\" fill=\"none\" stroke=\"black\"/>\n";
      }
      // Written after the thin seed lines so that it lies on top of them.
      std::string mean;
      for (auto& [day, values] : byDay)
        mean += Fixed(X(day), 1) + "," + Fixed(Y(Of(values).mean), 1) + " ";
      svg << "<polyline points=\"" << mean << "\" fill=\"none\" stroke=\"" << c
          << "\" stroke-width=\"3\"/>\n";
      svg << "<rect x=\"" << left + plotW + 15 << "\" y=\"" << legendY - 9 << "\" width=\"14\" "
          << "height=\"4\" fill=\"" << c << "\"/><text x=\"" << left + plotW + 35 << "\" y=\""
          << legendY - 4 << "\">" << Escape(policy) << " (" << seeds.size() << " seeds)</text>\n";
      legendY += 18;
    }
    svg << "<text x=\"" << left + plotW + 15 << "\" y=\"" << legendY + 4
        << "\" fill=\"#555\">thin: one seed; thick: mean</text>\n"
        << "<text x=\"" << left + plotW + 15 << "\" y=\"" << legendY + 22
        << "\" fill=\"#555\">&#9660; a licence bought</text>\n"
        << "<text x=\"" << left + plotW + 15 << "\" y=\"" << legendY + 40
        << "\" fill=\"#555\">&#9675; a stuck day</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

// Writes Markdown sections one after another, each walking the same grouped runs: results per day,
// payback of the first licence, profit by level, refusals and stuck days.
std::string SummaryTable(const std::vector<json>& lines) {
  Runs runs = Group(lines);
  std::ostringstream out;
  out << "Mean ± standard deviation (lowest…highest) across the seeds.\n\n";
  out << "| policy | day | seeds | money at the end | profit | served | level | energy | stock "
         "left | stuck |\n|---|---|---|---|---|---|---|---|---|---|\n";
  for (auto& [policy, seeds] : runs) {
    // Holds pointers into runs, which must stay unchanged while they are in use.
    std::map<int, std::vector<const json*>> byDay;
    for (auto& [seed, days] : seeds)
      for (const json& d : days) byDay[d["day"].get<int>()].push_back(&d);
    for (auto& entry : byDay) {
      const int day = entry.first;
      const std::vector<const json*>& ds = entry.second;
      // Pulls one numeric field out of this day's line for every seed and reduces it to a Spread.
      auto field = [&](const char* f) {
        std::vector<double> v;
        for (const json* d : ds) v.push_back((*d)[f].get<double>());
        return Of(v);
      };
      int stuck = 0;
      for (const json* d : ds) stuck += (*d).value("stuck", false);
      out << "| " << policy << " | " << day << " | " << ds.size() << " | "
          << Cell(field("moneyEnd")) << " | " << Cell(field("profit")) << " | "
          << Cell(field("served"), 1) << " | " << Cell(field("level"), 1) << " | "
          << Cell(field("energy"), 0) << " | " << Cell(field("stockLeft"), 0) << " | " << stuck
          << " |\n";
    }
  }

  // A first licence is paid back on the first day whose closing money is again at least the
  // money the day it was bought began with.
  out << "\n**First licence paid back** (day bought → day the money is back where it was)\n\n";
  for (auto& [policy, seeds] : runs) {
    std::vector<std::string> notes;
    std::vector<double> bought, back;
    for (auto& [seed, days] : seeds) {
      const json* buy = nullptr;
      // Keeps the first day with any licence; later purchases do not move it.
      for (const json& d : days)
        if (!buy && !d["licences"].empty()) buy = &d;
      if (!buy) {
        notes.push_back("seed " + std::to_string(seed) + ": none bought");
        continue;
      }
      const json* paid = nullptr;
      // The search includes the buying day itself. If day 3 began with 200 and days 3, 4 and 5
      // close at 120, 170 and 210, the note reads "day 3 → day 5".
      for (const json& d : days)
        if (!paid && d["day"] >= (*buy)["day"] && d["moneyEnd"] >= (*buy)["moneyStart"]) paid = &d;
      bought.push_back((*buy)["day"].get<double>());
      std::string note = "seed " + std::to_string(seed) + ": day " +
                         std::to_string((*buy)["day"].get<int>()) + " → ";
      if (paid) {
        // Seeds not yet paid back add nothing here, so this average can rest on fewer seeds than
        // the one for the day bought.
        back.push_back((*paid)["day"].get<double>());
        note += "day " + std::to_string((*paid)["day"].get<int>());
      } else {
        note += "not yet";
      }
      notes.push_back(note);
    }
    out << "- " << policy << ": bought on day " << Cell(Of(bought), 1) << ", paid back on day "
        << Cell(Of(back), 1) << "; ";
    for (size_t i = 0; i < notes.size(); ++i) out << (i ? ", " : "") << notes[i];
    out << "\n";
  }

  // Trading profit leaves out what went on licences, the service and cashiers: what the shelves
  // earned at that level.
  out << "\n**Profit per day by the level the day began at** (trading: licences, the cashier "
         "service and shifts left out)\n\n| policy | level | days | trading profit | profit | "
         "served |\n|---|---|---|---|---|---|\n";
  for (auto& [policy, seeds] : runs) {
    std::map<int, std::vector<double>> trading, profit, served;
    for (auto& [seed, days] : seeds)
      for (size_t i = 0; i < days.size(); ++i) {
        const json& d = days[i];
        // A line holds the level at closing, so the level a day began at comes from the line
        // before it, and a run's first day counts as level 1. Closing levels 1, 2, 2 file the days
        // under 1, 1, 2.
        int level = i == 0 ? 1 : days[i - 1]["level"].get<int>();
        // Adds the spending back onto the profit: a day at -40 with 100 spent on cards trades at
        // 60. A line without the field counts as nothing spent.
        trading[level].push_back(d["profit"].get<double>() + d.value("spentOnCards", 0.0));
        profit[level].push_back(d["profit"].get<double>());
        served[level].push_back(d["served"].get<double>());
      }
    // The three maps are filled together, so each level found here has entries in the other two.
    for (auto& [level, v] : trading)
      out << "| " << policy << " | " << level << " | " << v.size() << " | " << Cell(Of(v)) << " | "
          << Cell(Of(profit[level])) << " | " << Cell(Of(served[level]), 1) << " |\n";
  }

  out << "\n**Refusals** (products left on their shelves, all days and seeds; the sales lost at "
         "the "
         "player's price)\n\n| policy | reason | products | sales lost per day | most refused "
         "|\n|---|---|---|---|---|\n";
  for (auto& [policy, seeds] : runs) {
    // Counts by reason, then product. An entry is made only when a product is counted, so no
    // reason has an empty product map.
    std::map<std::string, std::map<std::string, long>> byReason;
    std::map<std::string, double> lost;
    size_t dayCount = 0;
    for (auto& [seed, days] : seeds)
      for (const json& d : days) {
        // Counts days without refusals too, since the loss is averaged over every day of every
        // seed.
        ++dayCount;
        for (auto& [reason, products] : d["refusals"].items())
          for (auto& [product, count] : products.items())
            byReason[reason][product] += count.get<long>();
        if (d.contains("lostSales"))
          for (auto& [reason, amount] : d["lostSales"].items())
            lost[reason] += amount.get<double>();
      }
    // The costliest reason first.
    std::vector<std::pair<double, std::string>> order;
    // A reason with no recorded amount gets 0 from lost and so sorts behind those that cost
    // something.
    for (auto& [reason, products] : byReason) order.push_back({lost[reason], reason});
    // Sorting through reverse iterators puts the largest loss first; equal losses fall in reverse
    // order of the reason's name.
    std::sort(order.rbegin(), order.rend());
    if (order.empty()) out << "| " << policy << " | none | 0 | 0.00 | |\n";
    for (auto& [value, reason] : order) {
      auto& products = byReason[reason];
      long total = 0;
      for (auto& [p, n] : products) total += n;
      // Safe to dereference because each reason has at least one product. On a tie the product
      // first by name is shown.
      auto top = std::max_element(products.begin(), products.end(),
                                  [](auto& a, auto& b) { return a.second < b.second; });
      // The loss is per simulated day: 30 lost over 2 seeds of 5 days each shows as 3.00.
      out << "| " << policy << " | " << reason << " | " << total << " | "
          << Fixed(lost[reason] / static_cast<double>(std::max<size_t>(dayCount, 1))) << " | "
          << top->first << " (" << top->second << ") |\n";
    }
  }

  out << "\n**Stuck days** (nothing on the shelves, nothing coming, no money for a box)\n\n";
  // Remembers whether any line was written, so that the section says "none" instead of standing
  // empty.
  bool anyStuck = false;
  for (auto& [policy, seeds] : runs)
    for (auto& [seed, days] : seeds)
      for (const json& d : days)
        if (d.value("stuck", false)) {
          out << "- " << policy << " seed " << seed << " day " << d["day"] << " (money "
              << Fixed(d["moneyEnd"].get<double>()) << ")\n";
          anyStuck = true;
        }
  if (!anyStuck) out << "- none\n";
  return out.str();
}

}  // namespace cs::sim
