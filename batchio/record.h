// One case as a reader found it: named fields with their text, where it came
// from, and what was wrong with it when the reader could not take it apart.
// Readers know no field names; the commands map the fields to a problem.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace batchio {

// The names met so far in a case or a header row: compared one by one while
// they are few (a case's dozen keys, with no allocation once warm), kept in
// a hash set once they are many (a case of a million keys is checked in
// linear time).
class FieldNames {
 public:
  // False when the name was met before.
  bool firstTime(std::string_view name) {
    if (hashed_.empty()) {
      for (std::size_t i = 0; i < used_; ++i)
        if (few_[i] == name) return false;
      if (used_ < fewest) {
        if (few_.size() <= used_) few_.emplace_back();
        few_[used_++].assign(name);
        return true;
      }
      for (std::size_t i = 0; i < used_; ++i) hashed_.emplace(few_[i]);
    }
    return hashed_.emplace(name).second;
  }
  void clear() {
    used_ = 0;
    hashed_.clear();
  }

 private:
  static constexpr std::size_t fewest = 32;
  std::vector<std::string> few_;  // the first names, their room kept by clear()
  std::size_t used_ = 0;
  std::unordered_set<std::string> hashed_;  // all the names, once there are many
};

// A field's text: as written for a CSV cell, a name or a whole number; a
// fractional JSON or TOML number in its shortest round-trip digits. A JSON
// null (and an empty CSV cell) is the empty text: the value is not given.
struct Field {
  std::string name;
  std::string text;
  bool number = false;  // a JSON or TOML number, written back as one
};

// A column a file carries for its user (`id`, or a name starting with `_`):
// no field of a case, passed through to the case's result unchanged.
inline bool isPassedThrough(std::string_view name) {
  return name == "id" || (!name.empty() && name.front() == '_');
}

struct Record {
  std::uint64_t row = 0;       // CSV: the spreadsheet row (the header is row 1); JSON: the value's line
  std::vector<Field> fields;   // CSV: in the header's order; JSON, TOML: by key
  // Set by a reader whose cases all hold their fields in one order under
  // one set of names (a CSV file's header): the same number for each case
  // of that reader, and for no other reader's. A case with a field added
  // after reading has none (0).
  std::uint64_t layout = 0;
  std::string error;           // empty unless the reader could not read this case
  // A reader that leaves the taking apart of a case to RecordReader::finish
  // (on whichever thread solves it) keeps the case's text here meanwhile.
  std::string raw;
  bool cut = false;            // raw holds only the first maximumRecordBytes
  // The case's whole text, kept in place of fields by a document reader for
  // a command that reads nested values (lists, tables of tables) itself.
  std::string document;

  // Adds a field read from a JSON or TOML object. Nested keys are named with
  // '_' (window.type is window_type), so the same name can come twice
  // (window_type beside [window] type): that is an error of the case, never a
  // silent choice of one of the two.
  // `seen` holds the names added so far.
  void add(Field field, FieldNames& seen) {
    if (!seen.firstTime(field.name) && error.empty()) error = twice(field.name);
    fields.push_back(std::move(field));
  }

  static std::string twice(std::string_view name) { return std::string(name) + ": given twice"; }

  // What the case holds in memory, about: the texts and a little for each.
  std::size_t bytes() const {
    std::size_t total = sizeof(Record) + error.size() + document.size() + raw.size();
    for (const Field& field : fields) total += sizeof(Field) + field.name.size() + field.text.size();
    return total;
  }

  // A layout number no other reader of this process has.
  static std::uint64_t newLayout() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  const Field* find(std::string_view name) const {
    for (const Field& field : fields)
      if (field.name == name) return &field;
    return nullptr;
  }
};

// The command-line option of a field: "cp_warm" is "--cp-warm".
inline std::string optionName(std::string_view key) {
  std::string option = "--";
  for (const char c : key) option += c == '_' ? '-' : c;
  return option;
}

}  // namespace batchio
