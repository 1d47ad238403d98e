#include "heatcalc/unknown_triples.h"

#include <array>
#include <bit>
#include <vector>

#include "heatcalc/problem_fields.h"

namespace heatcalc {

namespace {

using Q = Quantity;

// A stream's three quantities and the words for them.
struct Stream {
  Q rate, in, out;
  std::string_view name;  // "warm"
};
constexpr std::array<Stream, 2> streams{{{Q::warmRate, Q::warmIn, Q::warmOut, "warm"},
                                         {Q::coldRate, Q::coldIn, Q::coldOut, "cold"}}};

bool has(unsigned quantities, Q q) { return (quantities & quantityBit(q)) != 0; }

unsigned streamBits(const Stream& s) {
  return quantityBit(s.rate) | quantityBit(s.in) | quantityBit(s.out);
}

// What the duty completes of one stream: the other temperature where the
// rate and one temperature are known, the rate where both temperatures are.
StreamCompletion completionOf(const Stream& s, unsigned unknown) {
  const bool rate = has(unknown, s.rate), in = has(unknown, s.in), out = has(unknown, s.out);
  if (!rate && in != out) return {in ? s.in : s.out, true};
  if (rate && !in && !out) return {s.rate, true};
  return {};
}

std::string keysFor(Q q, std::string_view between) {
  std::string text;
  for (int f = 0; f < 9; ++f) {
    if (quantityOf(f) != q) continue;
    if (!text.empty()) text += between;
    text += problemFields()[static_cast<std::size_t>(f)].key;
  }
  return text;
}

unsigned fieldsOf(Q q) {
  unsigned fields = 0;
  for (int f = 0; f < 9; ++f)
    if (quantityOf(f) == q) fields |= fieldBit(f);
  return fields;
}

const Stream& streamOf(Q q) {
  const Stream& warm = streams[0];
  return q == warm.rate || q == warm.in || q == warm.out ? warm : streams[1];
}

std::string completionWords(const StreamCompletion& c) {
  const Stream& s = streamOf(c.solved);
  if (c.solved == s.rate) return "heat over the " + std::string(s.name) + " change gives its rate";
  return "heat over the " + std::string(s.name) + " rate gives " + keysFor(c.solved, "");
}

// The kind and why of three unknown quantities, by the rules of the header.
QuantityTripleRow rowFor(unsigned quantities) {
  unsigned left = quantities;
  std::string steps;
  for (StreamCompletion c = completionFor(left); c.valid; c = completionFor(left)) {
    steps += (steps.empty() ? "" : ", and ") + completionWords(c);
    left &= ~quantityBit(c.solved);
  }
  if (steps.empty()) {
    // No stream to complete: one is given whole (the header's argument).
    const Stream& whole = (quantities & streamBits(streams[0])) ? streams[1] : streams[0];
    return {quantities, PairKind::fixedTwice,
            "the " + std::string(whole.name) + " rate and both " + std::string(whole.name) +
                " temperatures fix the duty already: with heat they contradict each other or "
                "leave a family of answers; give one of the unknowns instead of heat"};
  }
  if (std::popcount(left) == 1)  // both streams whole: ua alone
    return {quantities, PairKind::closedForm,
            steps + "; sizing then gives ua through the inverse relation"};
  const QuantityPairRow& row = pairRowOfQuantities(left);
  return {quantities, row.kind, steps + "; then " + std::string(row.why)};
}

}  // namespace

const QuantityPairRow& pairRowOfQuantities(unsigned quantities) {
  // The first field of each quantity names the pair's row.
  unsigned pair = 0;
  for (int q = 0; q < 7; ++q)
    if (quantities & 1u << q) pair |= fieldBit(std::countr_zero(fieldsOf(static_cast<Q>(q))));
  return pairRowOf(pair);
}

namespace {

std::vector<QuantityTripleRow> buildRows() {
  std::vector<QuantityTripleRow> rows;
  for (int a = 0; a < 7; ++a)
    for (int b = a + 1; b < 7; ++b)
      for (int c = b + 1; c < 7; ++c)
        rows.push_back(rowFor(1u << a | 1u << b | 1u << c));
  for (const Stream& s : streams)
    rows.push_back({quantityBit(s.rate), PairKind::undetermined,
                    keysFor(s.rate, " and ") +
                        " enter only as their product, the capacity rate: give one of them"});
  return rows;
}

}  // namespace

unsigned quantitiesOf(unsigned fields) {
  unsigned quantities = 0;
  for (int f = 0; f < 9; ++f)
    if (fields & fieldBit(f)) quantities |= quantityBit(quantityOf(f));
  return quantities;
}

StreamCompletion completionFor(unsigned unknownQuantities) {
  for (const Stream& s : streams)
    if (const StreamCompletion c = completionOf(s, unknownQuantities); c.valid) return c;
  return {};
}

std::span<const QuantityTripleRow> quantityTripleRows() {
  static const std::vector<QuantityTripleRow> rows = buildRows();
  return rows;
}

std::string tripleWords(const QuantityTripleRow& row) {
  if (std::popcount(row.quantities) == 1)
    return keysFor(static_cast<Q>(std::countr_zero(row.quantities)), " with ") + " and any other";
  std::string text;
  for (int q = 0; q < 7; ++q) {
    if (!(row.quantities & 1u << q)) continue;
    if (!text.empty()) text += " with ";
    text += keysFor(static_cast<Q>(q), " or ");
  }
  return text;
}

const QuantityTripleRow& tripleRowOf(unsigned fields) {
  const std::span<const QuantityTripleRow> rows = quantityTripleRows();
  // Both fields of one rate: the rows of a flow with its own specific heat.
  for (const Stream& s : streams)
    if ((fields & fieldsOf(s.rate)) == fieldsOf(s.rate))
      for (const QuantityTripleRow& row : rows)
        if (row.quantities == quantityBit(s.rate)) return row;
  for (const QuantityTripleRow& row : rows)
    if (row.quantities == quantitiesOf(fields)) return row;
  return rows.front();  // not reached: every triple of fields has its row
}

PairKind unknownsKind(unsigned fields) {
  return std::popcount(fields) == 3 ? tripleRowOf(fields).kind : pairRowOf(fields).kind;
}

std::string_view unknownsWhy(unsigned fields) {
  return std::popcount(fields) == 3 ? std::string_view(tripleRowOf(fields).why)
                                    : pairRowOf(fields).why;
}

bool isWellPosed(unsigned fields) {
  const int count = std::popcount(fields);
  if (count != 2 && count != 3) return false;
  const PairKind kind = unknownsKind(fields);
  return kind != PairKind::undetermined && kind != PairKind::fixedTwice;
}

}  // namespace heatcalc
