// One result as named values, written as a JSON object on a line of its own
// (JSON Lines) or as a CSV row under a header of the same names. Numbers carry
// the shortest digits that read back as the same double; a value that is not
// there, or not finite, is null in JSON and an empty cell in CSV, so neither
// ever holds Infinity or NaN.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batchio/record.h"
#include "faults/fault.h"

namespace batchio {

using ResultValue = std::variant<std::monostate, double, std::int64_t, std::string, bool>;

// Where a result's named values go, in their order: kept as a row
// (ResultRow), or written at once as a CSV row or a JSON object into the
// output (the cells of a batch's results, written where they are made).
class RowCells {
 public:
  virtual void add(std::string_view name, double value) = 0;
  virtual void add(std::string_view name, int value) = 0;
  virtual void add(std::string_view name, std::string_view text) = 0;
  void add(std::string_view name, const char* text) { add(name, std::string_view(text)); }
  void add(std::string_view name, const std::string& text) { add(name, std::string_view(text)); }
  virtual void addFlag(std::string_view name, bool value) = 0;
  virtual void addMissing(std::string_view name) = 0;
  // A text a JSON object leaves out when it is empty (a warning there is
  // not), and a CSV row writes as an empty cell, its column always there.
  virtual void addUnlessEmpty(std::string_view name, std::string_view text) = 0;

 protected:
  ~RowCells() = default;
};

class ResultRow final : public RowCells {
 public:
  using RowCells::add;
  void add(std::string_view name, double value) override { entry(name).emplace<double>(value); }
  void add(std::string_view name, int value) override { entry(name).emplace<std::int64_t>(value); }
  void add(std::string_view name, std::string_view text) override { assignText(entry(name), text); }
  void addFlag(std::string_view name, bool value) override { entry(name).emplace<bool>(value); }
  void addMissing(std::string_view name) override { entry(name).emplace<std::monostate>(); }
  void addUnlessEmpty(std::string_view name, std::string_view text) override {
    assignText(entry(name), text);
    values_[used_ - 1].leftOutWhenEmpty = true;
  }
  // The row's values once more, into other cells.
  void writeTo(RowCells& cells) const;

  struct Entry {
    std::string_view name;  // the names live as long as the program (literals)
    ResultValue value;
    bool leftOutWhenEmpty = false;
  };
  std::span<const Entry> entries() const { return {values_.data(), used_}; }
  // Empties the row and keeps its room, the texts' too, for a row made again
  // for every case.
  void clear() { used_ = 0; }

 private:
  // The next entry, made once and then reused (a row of forty values is
  // made for every case of a batch).
  ResultValue& entry(std::string_view name) {
    if (used_ == values_.size()) values_.emplace_back();
    Entry& added = values_[used_++];
    added.name = name;
    added.leftOutWhenEmpty = false;
    return added.value;
  }

  // A text into an entry that held one keeps that text's room: a reason of
  // a hundred bytes is then no allocation a row. The room of a long text
  // (a name given wrong, a megabyte long) is not kept for the next.
  static void assignText(ResultValue& value, std::string_view text) {
    constexpr std::size_t keptRoom = 4096;
    auto* held = std::get_if<std::string>(&value);
    if (held != nullptr && (held->capacity() <= keptRoom || text.size() > keptRoom)) held->assign(text);
    else value.emplace<std::string>(text);
  }

  std::vector<Entry> values_;  // the first used_ are the row's
  std::size_t used_ = 0;
};

// A CSV row's cells, parted by `delimiter`, gathered in a line of their own
// and written into `out` a line at a time (a batch writes forty cells a
// case); endRow() ends the row and writes what is left.
class CsvCells final : public RowCells {
 public:
  CsvCells(std::string& out, char delimiter, bool first = true)
      : out_(out), delimiter_(delimiter), first_(first) {}
  CsvCells(const CsvCells&) = delete;
  CsvCells& operator=(const CsvCells&) = delete;
  using RowCells::add;
  void add(std::string_view name, double value) override;
  void add(std::string_view name, int value) override;
  void add(std::string_view name, std::string_view text) override;
  void addFlag(std::string_view name, bool value) override;
  void addMissing(std::string_view name) override { (void)name, next(); }
  void addUnlessEmpty(std::string_view name, std::string_view text) override { add(name, text); }
  void endRow();

 private:
  // Room for `bytes` more in the line, written out first if need be.
  void room(std::size_t bytes) {
    if (used_ + bytes > sizeof line_) flush();
  }
  void flush() {
    out_.append(line_, used_);
    used_ = 0;
  }
  void next() {
    room(1);
    if (!first_) line_[used_++] = delimiter_;
    first_ = false;
  }
  std::string& out_;
  char delimiter_;
  bool first_;
  std::size_t used_ = 0;
  char line_[1024];
};

// A JSON object's members, each written into `out` as it comes; the
// braces are the caller's.
class JsonCells final : public RowCells {
 public:
  explicit JsonCells(std::string& out, bool first = true) : out_(out), first_(first) {}
  using RowCells::add;
  void add(std::string_view name, double value) override;
  void add(std::string_view name, int value) override;
  void add(std::string_view name, std::string_view text) override;
  void addFlag(std::string_view name, bool value) override;
  void addMissing(std::string_view name) override;
  void addUnlessEmpty(std::string_view name, std::string_view text) override {
    if (!text.empty()) add(name, text);
  }

 private:
  void key(std::string_view name);
  std::string& out_;
  bool first_;
};

// error_field and error_code, after a result's own fields: the key of the
// field a case failed on and the fault's code; missing (null, an empty
// cell) when the case succeeded, and error_field also when the fault is
// about no one field.
void addFault(RowCells& row, const std::string& field, faults::FaultCode code);

// `leading` are the case's passed-through fields, written first as they
// came: a number bare, a text as a string, an empty one as null.
void appendJsonLine(std::string& out, const ResultRow& row, std::span<const Field> leading = {});
// The row as a JSON object without the line end, for a result that nests it.
void appendJsonObject(std::string& out, const ResultRow& row, std::span<const Field> leading = {});
// One JSON value as a row writes it: a finite number, or null.
void appendJsonNumber(std::string& out, double value);
// A CSV header and row, the cells parted by `delimiter`; `leading` are the
// names, then the cells, of the passed-through columns that come first.
void appendCsvHeader(std::string& out, const ResultRow& row, std::span<const std::string> leading = {},
                     char delimiter = ',');
void appendCsvRow(std::string& out, const ResultRow& row, std::span<const std::string> leading = {},
                  char delimiter = ',');
// The passed-through members and cells alone, for a row written cell by
// cell after them (JsonCells, CsvCells; first unless leading is empty).
void appendJsonLeading(std::string& out, std::span<const Field> leading);
void appendCsvLeading(std::string& out, std::span<const std::string> leading, char delimiter = ',');
// A CSV cell, quoted when it holds the delimiter, a quote or a line end.
bool needsCsvQuotes(std::string_view text, char delimiter);
void appendCsvCell(std::string& out, std::string_view text, char delimiter = ',');
// A JSON string with its quotes, escaped.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace batchio
