// A subcommand's run over its cases: opens the input (a file, or standard
// input for "-"), picks its reader, runs every case in order over the
// worker threads, and turns the outcome into the exit status: 0 when every
// case solved, 1 when any did not, when the input held none or could not be
// read, or when the output could not be written (without a message for a
// closed pipe).
#pragma once

#include <functional>
#include <memory>
#include <vector>
#include <optional>
#include <string>
#include <string_view>

#include "batchio/available_cores.h"
#include "batchio/command_line.h"
#include "batchio/ordered_runner.h"
#include "batchio/record_reader.h"
#include "batchio/result_row.h"
#include "batchio/text_table.h"

namespace batchio {

// How a command writes each case's result: as a JSON line, a CSV row, a
// line of the command's table (a file's cases) or the command's readable
// text (one case). The case's passed-through columns come first.
struct CaseWriter {
  std::string_view program;
  OutputFormat format = OutputFormat::text;
  bool fromFile = false;
  std::string source;  // the file's name as given
  char delimiter = ',';  // CSV's
  const TextTable* table = nullptr;  // the command's table of a file's cases
  // The passed-through columns a header names (CSV, the table): the first
  // case's, set before any case is solved and read by every worker.
  std::shared_ptr<std::vector<std::string>> leading = std::make_shared<std::vector<std::string>>();

  // The reason as the result carries it: a file's case names its row.
  std::string reasonFor(const Record& record, const std::string& reason) const;
  // The same in place, in room kept from the last case's (a batch's cases
  // that fail may be half of it).
  void nameRow(const Record& record, std::string& reason) const;
  // The line for standard error of a case with bad input.
  void complain(std::string& messages, const std::string& reason) const;
  // A passed-through field the header has no column for is said in
  // `messages`, the case's result written without it.
  void append(std::string& out, std::string& messages, const Record& record, const ResultRow& row,
              const std::function<void(std::string&)>& appendText) const;
  // The same with the result's cells written straight into `out` as
  // `writeCells` gives them (no row kept between).
  void append(std::string& out, std::string& messages, const Record& record,
              const std::function<void(RowCells&)>& writeCells,
              const std::function<void(std::string&)>& appendText) const;
  // What comes before the first result: the CSV header or the table's, for
  // results like `row`; empty for the other formats.
  // The table's header only above a case (`anyCase`); a CSV header always.
  std::string header(const ResultRow& row, bool anyCase = true) const;
  // The header names the first case's passed-through columns.
  bool headerNamesLeading() const;

 private:
  // The case's passed-through cells in the header's columns (valid until
  // this thread's next case).
  const std::vector<std::string>& leadingCells(const Record& record, std::string& messages) const;
};

struct BatchJob {
  std::string_view program;
  // What is written before the first result (the CSV header), may be empty;
  // asked once the first case is read, whose passed-through columns it may
  // name.
  std::function<std::string(bool anyCase)> header;
  std::shared_ptr<std::vector<std::string>> leading;  // the first case's names go here; none: not looked at
  CaseFunction solveCase;
  ChunkFunction solveChunk;  // set instead of solveCase by a command that solves a chunk at once
  unsigned threads = 1;
  // Cases are whole documents (Record::document), JSON or TOML; standard
  // input that does not start as JSON is TOML, and a CSV file is refused.
  bool documents = false;
  std::string_view cases = "case";  // what a case is, for a message ("building")
  std::optional<InputFormat> inputFormat;  // --input-format; none: from the name or the content
  std::optional<char> delimiter;           // --delimiter; none: the comma, or the header's semicolon
};

// A subcommand's writer and job as its --format, --input and --jobs say; the
// CSV header names the fields of `emptyRow`. The job's solveCase is the
// command's to set.
CaseWriter caseWriter(std::string_view program, const BatchOptions& options);
BatchJob batchJob(const CaseWriter& writer, const BatchOptions& options, const ResultRow& emptyRow);

// The cases of the file named by `path` ("-" for standard input).
int runFile(const BatchJob& job, const std::string& path, Streams& streams);

// One case given on the command line.
int runOne(const BatchJob& job, Record record, Streams& streams);

// All cases of a reader.
int runCases(const BatchJob& job, RecordReader& reader, std::string_view source,
             std::uint64_t inputBytes, Streams& streams);

// How messages name an input: its path, or "standard input" for "-".
std::string inputName(const std::string& path);

}  // namespace batchio
