// Any two of the nine values of a problem as its unknowns: which pairs the
// other seven fix, and how. The two equations of every exchanger are the
// balance, warm rate (warm_in - warm_out) = cold rate (cold_out - cold_in),
// and the rate equation, that heat = phi(ua, warm rate, cold rate) (warm_in -
// cold_in), phi the heat per kelvin of inlet difference. A flow and the
// specific heat of its stream enter them only as their product, the capacity
// rate, so the 36 pairs of fields are 21 pairs of the seven quantities ua,
// the two rates and the four temperatures, and the two pairs of a flow with
// its own specific heat.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "faults/fault.h"
#include "heatcalc/exchanger_problem.h"

namespace heatcalc {

enum class PairKind {
  closedForm,      // written out, or through the relation's inverse
  bracketedRoot,   // one equation in one unknown, solved by TOMS 748
  linearSingular,  // linear, singular at one point the reason names
  undetermined,    // the givens do not fix the pair
  fixedTwice,      // with the duty given, a stream given whole fixes the duty again
};

// "closed-form", "bracketed-root", "linear-singular", "undetermined",
// "fixed-twice".
std::string_view name(PairKind kind);

// The seven quantities the equations see.
enum class Quantity { ua, warmRate, coldRate, warmIn, warmOut, coldIn, coldOut };

// One pair of quantities: its kind and why, in a sentence for the man page
// and the Python docs.
struct QuantityPairRow {
  Quantity first, second;
  PairKind kind;
  std::string_view why;
  // The strict orders of given temperatures the pair needs (low, high),
  // beyond those the screens' pairs check themselves.
  std::initializer_list<std::pair<Quantity, Quantity>> orders;
};

// The 21 pairs of different quantities and the two pairs of one capacity
// rate (a flow with its own specific heat), first to last in field order.
std::span<const QuantityPairRow> quantityPairRows();

// The pair's fields in words for the man page and the docs: "flow_cold or
// cp_cold with warm_out", "flow_warm with cp_warm".
std::string pairWords(const QuantityPairRow& row);

// The quantity a field (index into problemFields()) enters the equations as.
Quantity quantityOf(int field);

// A set of fields as ExchangerProblem::unknownFields holds it.
inline constexpr unsigned fieldBit(int field) { return 1u << field; }
inline constexpr unsigned allFieldBits = (1u << 9) - 1;

// The row of a pair of fields (exactly two bits set).
const QuantityPairRow& pairRowOf(unsigned fields);

// "flow_cold,warm_out" or "flow-cold, warm-out": keys as files and Python
// write them or as the options spell them, in any order, each once. Nothing
// when a name is no field or repeats.
std::optional<unsigned> unknownFieldsNamed(std::string_view text);
// The keys in the table's order, comma-separated: "flow_cold,warm_out".
std::string unknownFieldsText(unsigned fields);
// The keys in words for a message: "ua", "ua and warm_out", "ua, flow_cold and cold_out".
std::string keysListed(unsigned fields);
// The fields a problem leaves out: what `--unknown auto` solves for.
unsigned fieldsLeftOut(const ExchangerProblem& problem);
// The unknown as the results echo it: the name of a screens' pair or the
// keys of the fields.
std::string unknownText(const ExchangerProblem& problem);
std::string unknownText(const ExchangerSolution& solution);

// What `unknown` says, as the command line, the files and Python give it: a
// name of the screens' pairs, rating or sizing ("cold-exiting"), two field
// keys ("flow_cold,warm_out"), or "auto", the two fields the problem leaves
// out.
struct UnknownChoice {
  Unknown unknown = Unknown::coldExiting;
  unsigned fields = 0;    // when not 0, these fields in place of `unknown`
  bool leftOut = false;   // auto
};
std::optional<UnknownChoice> unknownChoiceNamed(std::string_view text);
// What a choice accepts, for messages and help.
inline constexpr std::string_view unknownChoiceWords =
    "two field keys comma-separated (three with heat given), or auto (the fields left out)";
// The problem posed for the choice: auto takes the fields its values leave
// out (given already).
void poseFor(ExchangerProblem& problem, const UnknownChoice& choice);

// Whether the problem's unknownFields may be solved: two fields, every other
// field given and none of the two, a pair the givens fix, the temperatures in
// the order the pair needs. No fault when it may.
faults::Fault checkFieldsProblem(const ExchangerProblem& problem);

}  // namespace heatcalc
