#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "batchio/field_lookup.h"

namespace batchio {
namespace {

Record caseOf(std::uint64_t layout, const std::vector<std::pair<std::string, std::string>>& fields) {
  Record record;
  record.layout = layout;
  for (const auto& [name, text] : fields) record.fields.push_back({name, text});
  return record;
}

// What a command's lookups of `keys`, in that order, find: the texts, "-"
// for a key the case lacks.
std::string lookUp(const Record& record, FieldPlaces& places, const std::vector<std::string_view>& keys) {
  FieldLookup fields(record, places);
  std::string found;
  for (const std::string_view key : keys) {
    const Field* field = fields.find(key);
    found += (found.empty() ? "" : ",") + (field == nullptr ? std::string("-") : field->text);
  }
  return found;
}

// The places found in one case serve the next of its layout; a case that
// is shorter, of another layout or of none, or a key asked out of turn, is
// looked up by name and still finds what it holds.
TEST(FieldLookup, FindsWhatEachCaseHoldsWhateverItsLayout) {
  const std::vector<std::string_view> keys{"ua", "method", "cp_warm"};
  FieldPlaces places;
  const Record shortFirst = caseOf(7, {{"ua", "1"}});
  EXPECT_EQ(lookUp(shortFirst, places, keys), "1,-,-");
  const Record full = caseOf(7, {{"ua", "2"}, {"cp_warm", "3"}});
  EXPECT_EQ(lookUp(full, places, keys), "2,-,3");
  EXPECT_EQ(lookUp(caseOf(7, {{"ua", "4"}, {"cp_warm", "5"}}), places, keys), "4,-,5");
  EXPECT_EQ(lookUp(shortFirst, places, keys), "1,-,-");
  EXPECT_EQ(lookUp(caseOf(7, {{"ua", "6"}, {"cp_warm", "7"}}), places, {"cp_warm", "ua"}), "7,6");
  EXPECT_EQ(lookUp(caseOf(8, {{"method", "exact"}, {"ua", "8"}}), places, keys), "8,exact,-");
  EXPECT_EQ(lookUp(caseOf(0, {{"cp_warm", "9"}, {"ua", "10"}}), places, keys), "10,-,9");
  EXPECT_EQ(lookUp(caseOf(8, {{"method", "stepwise"}, {"ua", "11"}}), places, keys), "11,stepwise,-");
}

TEST(FieldLookup, FindsTheFirstStrangerOncePerLayout) {
  FieldPlaces places;
  int asked = 0;
  const auto known = [&asked](std::string_view name) {
    ++asked;
    return name != "colour";
  };
  const Record record = caseOf(3, {{"ua", "1"}, {"colour", "red"}, {"cp_warm", "2"}});
  for (int i = 0; i < 3; ++i) {
    FieldLookup fields(record, places);
    const Field* stranger = fields.firstStranger(known);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(stranger->text, "red");
  }
  EXPECT_EQ(asked, 2) << "the names of a layout are judged once";
  const Record plain = caseOf(4, {{"ua", "1"}});
  FieldLookup other(plain, places);
  EXPECT_EQ(other.firstStranger(known), nullptr);
}

}  // namespace
}  // namespace batchio
