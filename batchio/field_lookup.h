// Finding a case's fields by name, worked out once per file: a command asks
// for the same keys in the same order of every case, and the cases of a CSV
// file hold their fields in the header's order, so where each key was found
// in the first full case of a layout is where it is in the next. The answers
// are kept in `FieldPlaces` (one per thread) and checked against the key
// asked; a case of another layout, a key asked out of turn or a shorter case
// is looked up by name as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "batchio/record.h"

namespace batchio {

// Where a command's lookups of one layout found their fields.
struct FieldPlaces {
  static constexpr std::size_t absent = static_cast<std::size_t>(-1);
  struct Place {
    std::string_view key;  // the key asked (the command's, living as long as the program)
    std::size_t index;     // its field in the case, or absent
  };
  std::uint64_t layout = 0;
  std::size_t width = 0;  // the fields of the case the places were found in
  std::vector<Place> places;
  // The first field a command does not know, once looked for.
  bool strangerSought = false;
  std::size_t stranger = absent;
};

// The lookups of one case, in the order the command asks them.
class FieldLookup {
 public:
  FieldLookup(const Record& record, FieldPlaces& places) : record_(record), places_(places) {
    const bool known = record.layout != 0 && record.layout == places.layout &&
                       record.fields.size() == places.width;
    // A wider case of the layout (the first was short of cells) starts the
    // places again; a shorter one is looked up by name.
    if (!known && record.layout != 0 &&
        (record.layout != places.layout || record.fields.size() > places.width)) {
      places.layout = record.layout;
      places.width = record.fields.size();
      places.places.clear();
      places.strangerSought = false;
      learning_ = true;
    }
    remembered_ = known;
  }

  const Record& record() const { return record_; }

  // The first field `known` refuses, looked for once per layout.
  template <typename Known>
  const Field* firstStranger(const Known& known) {
    const bool kept = remembered_ || learning_;
    if (kept && places_.strangerSought) return fieldAt(places_.stranger);
    std::size_t found = FieldPlaces::absent;
    for (std::size_t i = 0; i < record_.fields.size() && found == FieldPlaces::absent; ++i)
      if (!known(record_.fields[i].name)) found = i;
    if (kept) {
      places_.strangerSought = true;
      places_.stranger = found;
    }
    return fieldAt(found);
  }

  const Field* find(std::string_view key) {
    const std::size_t turn = next_++;
    if (remembered_ && turn < places_.places.size() && sameKey(places_.places[turn].key, key)) {
      return fieldAt(places_.places[turn].index);
    }
    const Field* field = record_.find(key);
    if (learning_ && turn == places_.places.size())
      places_.places.push_back(
          {key, field == nullptr ? FieldPlaces::absent : static_cast<std::size_t>(field - record_.fields.data())});
    return field;
  }

 private:
  // The command asks with the same literals every case: the same address
  // is the same key, and any other is compared.
  static bool sameKey(std::string_view kept, std::string_view asked) {
    return (kept.data() == asked.data() && kept.size() == asked.size()) || kept == asked;
  }

  const Field* fieldAt(std::size_t index) const {
    return index == FieldPlaces::absent ? nullptr : &record_.fields[index];
  }

  const Record& record_;
  FieldPlaces& places_;
  std::size_t next_ = 0;
  bool remembered_ = false;  // the places were found in a case like this one
  bool learning_ = false;    // this case finds them
};

}  // namespace batchio
