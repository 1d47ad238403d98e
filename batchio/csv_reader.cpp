// CSV as RFC 4180 writes it: a header row naming the fields, then one case a
// row; fields may be quoted ("" for a quote inside), quoted fields may hold
// commas and line ends; lines end in LF, CRLF or CR. Blank lines are passed
// over, a UTF-8 byte-order mark at the start is dropped, and blanks around
// a header name are not part of it. The row of a case is the line it starts
// on, which is its row in a spreadsheet.
//
// A spreadsheet set to a decimal comma writes its CSV with semicolons
// between the fields: a header row of one field holding semicolons makes
// the semicolon the file's delimiter, and in such a file a number written
// with a decimal comma ("8000,5") reads as 8000.5.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batchio/block_input.h"
#include "batchio/record_reader.h"
#include "batchio/utf8.h"

namespace batchio {

namespace {

// A row's cells from its text as the file holds it (quotes, doubled quotes,
// line ends inside quoted fields), with the first fault met in it.
struct Cells {
  std::vector<std::string> cells;
  std::string error;
};

void splitRow(std::string_view raw, bool cut, Cells& out, char delimiter = ',') {
  out.cells.clear();
  out.error.clear();
  out.cells.emplace_back();
  bool quoted = false, afterQuote = false;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    std::string& cell = out.cells.back();
    const char ch = raw[i];
    if (quoted) {
      if (ch == '"') {
        if (i + 1 < raw.size() && raw[i + 1] == '"') {
          ++i;
          cell.push_back('"');
        } else {
          quoted = false;
          afterQuote = true;
        }
      } else if (ch == '\r' || ch == '\n') {
        if (ch == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;  // CRLF is one line end
        cell.push_back('\n');
      } else {
        cell.push_back(ch);
      }
      continue;
    }
    if (ch == delimiter) {
      out.cells.emplace_back();
      afterQuote = false;
      continue;
    }
    if (ch == '"' && cell.empty() && !afterQuote) {
      quoted = true;
      continue;
    }
    if ((ch == '"' || afterQuote) && out.error.empty())
      out.error = "a quote in the middle of field " + std::to_string(out.cells.size());
    cell.push_back(ch);
  }
  // A row cut for its length ends where it was cut, not where its quote would close.
  if (quoted && !cut && out.error.empty()) out.error = "a quoted field is not closed";
  if (cut && out.error.empty())
    out.error = "longer than " + std::to_string(maximumRecordBytes) + " bytes";
  for (const std::string& cell : out.cells)
    if (!isValidUtf8(cell) && out.error.empty()) out.error = "invalid UTF-8";
}

// "8000,5" as "8000.5", "-1,5e3" as "-1.5e3": a number with one decimal
// comma; any other text as it is.
std::string withDecimalPoint(std::string text) {
  const auto comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return text;
  std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  const auto digits = [&](std::size_t& at) {
    const std::size_t from = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at - from;
  };
  std::size_t whole = digits(i);
  if (i != comma) return text;
  ++i;
  const std::size_t fraction = digits(i);
  if (whole + fraction == 0) return text;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (digits(i) == 0) return text;
  }
  if (i != text.size()) return text;
  text[comma] = '.';
  return text;
}

// Empties a string, and gives its memory back when it held a long row.
void dropLarge(std::string& text) {
  if (text.capacity() > 4096)
    std::string().swap(text);
  else
    text.clear();
}

// The reading thread only finds where each row begins and ends (minding
// quotes, which may hold line ends) and counts lines; finish() takes the
// row apart on the thread that solves it. A row that lies whole in the
// block read, holds no quote and ends in LF or CRLF is found with memchr,
// any other byte by byte.
class CsvReader final : public RecordReader {
 public:
  CsvReader(std::istream& in, std::uint64_t firstLine, std::optional<char> delimiter)
      : input_(*in.rdbuf(), taken_), line_(firstLine), delimiterNamed_(delimiter.has_value()),
        delimiter_(delimiter.value_or(',')) {}

  void finish(Record& record) const override {
    if (!record.error.empty() && record.raw.empty()) return;
    const bool plain = !record.cut && record.raw.find('"') == std::string::npos;
    const std::size_t cells = plain ? takePlainCells(record) : takeCells(record);
    record.layout = layout_;
    if (record.error.empty() && !headerError_.empty()) record.error = headerError_;
    if (record.error.empty() && cells != header_.size())
      record.error = std::to_string(cells) + " fields where the header has " + std::to_string(header_.size());
    // The text is taken apart: what the run holds stays what it counted.
    dropLarge(record.raw);
  }

 protected:
  bool read(Record& record) override {
    if (!headerRead_) {
      headerRead_ = true;
      if (!scanRow(record)) return false;
      takeHeader(record);
    }
    if (!scanRow(record)) return false;
    record.error.clear();
    record.fields.clear();
    return true;
  }

 private:
  // A field of the header's from a cell's text.
  void setField(Record& record, std::size_t i, std::string_view text) const {
    // A record used again holds the same names: kept, not copied again.
    if (record.fields[i].name != header_[i]) record.fields[i].name = header_[i];
    if (delimiter_ == ';') record.fields[i].text = withDecimalPoint(std::string(text));
    else record.fields[i].text.assign(text);
  }

  // A row without quotes: its cells lie between the delimiters, and the
  // row is valid UTF-8 when each cell is. How many cells it has.
  // The cells are found and counted in one pass.
  std::size_t takePlainCells(Record& record) const {
    const std::string_view raw = record.raw;
    record.error = isValidUtf8(raw) ? std::string() : "invalid UTF-8";
    const std::size_t columns = header_.size();
    record.fields.resize(columns);
    std::size_t cells = 0;
    for (std::size_t from = 0;; ++cells) {
      const std::size_t to = std::min(raw.find(delimiter_, from), raw.size());
      if (cells < columns) setField(record, cells, raw.substr(from, to - from));
      if (to == raw.size()) break;
      from = to + 1;
    }
    record.fields.resize(std::min(++cells, columns));
    return cells;
  }

  // Any other row, taken apart as splitRow reads quotes.
  std::size_t takeCells(Record& record) const {
    thread_local Cells row;
    splitRow(record.raw, record.cut, row, delimiter_);
    record.error = row.error;
    record.fields.resize(std::min(row.cells.size(), header_.size()));
    for (std::size_t i = 0; i < record.fields.size(); ++i) setField(record, i, row.cells[i]);
    for (std::string& cell : row.cells) dropLarge(cell);
    return row.cells.size();
  }

  static constexpr int end = BlockInput::end;

  int peek() { return input_.peek(); }
  int take() { return input_.take(); }

  // A line end just taken: CRLF counts once, and stays in the row's text.
  void lineEnded(int c, std::string* text) {
    ++line_;
    if (c == '\r' && peek() == '\n') {
      take();
      if (text != nullptr) keep(*text, '\n');
    }
  }

  void keep(std::string& text, char c) {
    if (text.size() < maximumRecordBytes)
      text.push_back(c);
    else
      cut_ = true;
  }

  // Passes over a byte-order mark and blank lines; false at the end.
  bool skipToRow() {
    if (!bomChecked_) {
      bomChecked_ = true;
      input_.fillAtLeast(3);
      if (input_.ready().starts_with("\xEF\xBB")) {
        take();
        take();
        if (peek() == 0xBF) take();
      }
    }
    for (int c = peek(); c == '\n' || c == '\r'; c = peek()) lineEnded(take(), nullptr);
    return peek() != end;
  }

  // The common row: whole in the block, no quote, ending in LF or CRLF.
  bool scanPlainRow(std::string& text) {
    const std::string_view ready = input_.ready();
    const char* from = ready.data();
    const auto* lineEnd = static_cast<const char*>(std::memchr(from, '\n', ready.size()));
    if (lineEnd == nullptr) return false;
    const auto taken = static_cast<std::size_t>(lineEnd - from) + 1;
    std::size_t length = taken - 1;
    if (length > 0 && from[length - 1] == '\r') --length;
    if (std::memchr(from, '"', length) != nullptr || std::memchr(from, '\r', length) != nullptr)
      return false;
    text.assign(from, length);
    input_.skip(taken);
    ++line_;
    return true;
  }

  // Finds the next row and keeps its text in record.raw; false at the end of
  // the input. Blank lines before the row are passed over.
  bool scanRow(Record& record) {
    std::string& text = record.raw;
    text.clear();
    cut_ = false;
    if (!skipToRow()) return false;
    record.row = line_;
    record.cut = false;
    if (scanPlainRow(text)) return true;
    // The same reading of quotes as splitRow's: a quote opens a quoted field
    // only at the start of a cell.
    bool quoted = false, cellStart = true, afterQuote = false;
    for (int c = take(); c != end; c = take()) {
      const char ch = static_cast<char>(c);
      if (quoted) {
        keep(text, ch);
        if (ch == '"') {
          if (peek() == '"') {
            keep(text, static_cast<char>(take()));
          } else {
            quoted = false;
            afterQuote = true;
          }
        } else if (ch == '\n' || ch == '\r') {
          lineEnded(c, &text);
        }
        continue;
      }
      if (ch == '\n' || ch == '\r') {
        lineEnded(c, nullptr);
        break;
      }
      keep(text, ch);
      if (ch == delimiter_) {
        cellStart = true;
        afterQuote = false;
      } else {
        quoted = ch == '"' && cellStart && !afterQuote;
        cellStart = false;
      }
    }
    record.cut = cut_;
    return true;
  }

  static std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
  }

  // The first row names the fields. A fault in it is the fault of every case.
  void takeHeader(const Record& record) {
    Cells row;
    splitRow(record.raw, record.cut, row, delimiter_);
    // A header of one field that holds semicolons (and no quote) is a
    // semicolon-separated header: split there, and the file's rows with it.
    if (!delimiterNamed_ && row.cells.size() == 1 && row.cells[0].find(';') != std::string::npos &&
        record.raw.find('"') == std::string::npos) {
      delimiter_ = ';';
      splitRow(record.raw, record.cut, row, delimiter_);
    }
    header_.clear();
    for (const std::string& cell : row.cells) header_.push_back(trimmed(cell));
    layout_ = Record::newLayout();
    headerError_ = row.error.empty() ? std::string() : "header row: " + row.error;
    FieldNames seen;
    for (std::size_t i = 0; i < header_.size() && headerError_.empty(); ++i) {
      if (header_[i].empty())
        headerError_ = "header row: column " + std::to_string(i + 1) + " has no name";
      else if (!seen.firstTime(header_[i]))
        headerError_ = "header row: column " + header_[i] + " twice";
    }
  }

  BlockInput input_;
  std::uint64_t line_;
  bool headerRead_ = false;
  bool bomChecked_ = false;
  bool cut_ = false;
  const bool delimiterNamed_;  // --delimiter: the header is not looked at for one
  // Written once, by the reading thread, before the first case it hands out.
  char delimiter_ = ',';
  std::vector<std::string> header_;
  std::string headerError_;
  std::uint64_t layout_ = 0;  // every case's fields are the header's
};

}  // namespace

std::unique_ptr<RecordReader> makeCsvReader(std::istream& in, std::uint64_t firstLine,
                                            std::optional<char> delimiter) {
  return std::make_unique<CsvReader>(in, firstLine, delimiter);
}

std::unique_ptr<RecordReader> makeCsvReader(std::istream& in, std::uint64_t firstLine) {
  return makeCsvReader(in, firstLine, std::nullopt);
}

}  // namespace batchio
