/*
 * Turns day records into compact JSON and back, field by field. Reading is all or nothing: the
 * first field that is missing, of the wrong kind or out of range makes each enclosing reader give
 * up, so one bad refusal rejects the entire history. The path handed down from reader to reader
 * grows on the way, so that a failure can name the exact entry. A member added to the writer needs
 * its counterpart in the reader.
 */
#include "core/DayHistoryFile.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "core/RecordReader.h"

namespace cs {

namespace {

using json = nlohmann::json;
// Written member order is part of the file format.
using ordered = nlohmann::ordered_json;

// A whole number of cents, or of counted customers, that the game could have written.
bool Cents(RecordReader& r, const json& o, const char* key, const std::string& at, int64_t& out) {
  return r.Integer(o, key, at, -kMaxDayCents, kMaxDayCents, out);
}

bool Count(RecordReader& r, const json& o, const char* key, const std::string& at, int& out) {
  int64_t n = 0;
  // The upper limit is what makes the narrowing cast below lossless.
  if (!r.Integer(o, key, at, 0, std::numeric_limits<int>::max(), n)) return false;
  out = static_cast<int>(n);
  return true;
}

bool ReadRefusal(RecordReader& r, const json& item, const std::string& at, RefusalCount& out) {
  std::string reason;
  if (!r.Object(item, at) || !r.String(item, "product", at, out.product) ||
      !r.String(item, "reason", at, reason) || !Count(r, item, "count", at, out.count))
    return false;
  // Reasons are stored by name, so the text must match one that the refusal table knows.
  std::optional<RefusalReason> known = RefusalReasonNamed(reason);
  if (!known) return r.Fail(RecordReader::Join(at, "reason"), "not a known reason");
  out.reason = *known;
  return true;
}

bool ReadDay(RecordReader& r, const json& item, const std::string& at, DayRecord& out) {
  int64_t profit = 0;
  // The checks stop at the first failure. Profit gets twice the range of an amount because taken
  // at +2^53 less spent at -2^53 is 2^54.
  if (!r.Object(item, at) || !r.Int(item, "day", at, out.day) ||
      !Cents(r, item, "spentCents", at, out.spentCents) ||
      !Cents(r, item, "takenCents", at, out.takenCents) ||
      !r.Integer(item, "profitCents", at, -2 * kMaxDayCents, 2 * kMaxDayCents, profit) ||
      !Count(r, item, "served", at, out.served))
    return false;
  // Profit is derived, never stored in the record, so the file's copy serves only as a
  // cross-check: taken 500 and spent 800 must come with -300.
  if (profit != out.profitCents())
    return r.Fail(RecordReader::Join(at, "profitCents"), "not taken minus spent");
  const json* list = r.Array(item, "refusals", at);
  if (!list) return false;
  std::string refusalsAt = RecordReader::Join(at, "refusals");
  for (size_t i = 0; i < list->size(); ++i) {
    RefusalCount c;
    if (!ReadRefusal(r, (*list)[i], RecordReader::Index(refusalsAt, i), c)) return false;
    out.refusals.push_back(std::move(c));
  }
  return true;
}

}  // namespace

std::string WriteDayHistory(const DayHistoryData& data) {
  ordered days = ordered::array();
  for (const DayRecord& d : data.days) {
    ordered refusals = ordered::array();
    for (const RefusalCount& c : d.refusals) {
      ordered o = ordered::object();
      o["product"] = c.product;
      o["reason"] = std::string(TextOf(c.reason).name);
      o["count"] = c.count;
      refusals.push_back(std::move(o));
    }
    ordered o = ordered::object();
    o["day"] = d.day;
    o["spentCents"] = d.spentCents;
    o["takenCents"] = d.takenCents;
    o["profitCents"] = d.profitCents();
    o["served"] = d.served;
    o["refusals"] = std::move(refusals);
    days.push_back(std::move(o));
  }
  ordered o = ordered::object();
  o["days"] = std::move(days);
  // An indent of -1 puts everything on one line, and the replace handler substitutes invalid UTF-8
  // in a product name where the default would throw.
  return o.dump(-1, ' ', false, ordered::error_handler_t::replace);
}

std::optional<DayHistoryData> ReadDayHistory(std::string_view text, std::string* error) {
  RecordReader r(error);
  std::optional<json> doc = r.Document(text);
  if (!doc) return std::nullopt;
  const json* list = r.Array(*doc, "days", "");
  if (!list) return std::nullopt;
  DayHistoryData out;
  out.days.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    DayRecord d;
    if (!ReadDay(r, (*list)[i], RecordReader::Index("days", i), d)) return std::nullopt;
    out.days.push_back(std::move(d));
  }
  return out;
}

}  // namespace cs
