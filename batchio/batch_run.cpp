#include "batchio/batch_run.h"

#include "batchio/input_channel.h"
#include "batchio/utf8.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <optional>
#include <unistd.h>

namespace batchio {

namespace {

// One case that came from the command line.
class SingleRecordReader final : public RecordReader {
 public:
  explicit SingleRecordReader(Record record) : record_(std::move(record)) {}

 protected:
  bool read(Record& record) override {
    if (given_) return false;
    given_ = true;
    record = record_;
    return true;
  }

 private:
  Record record_;
  bool given_ = false;
};

void complain(Streams& streams, std::string_view program, const std::string& text) {
  streams.err << program << ": " << shownText(text) << "\n";
  streams.err.flush();
}

// The job's reader of the input; empty where the job takes no such input.
std::unique_ptr<RecordReader> readerFor(const BatchJob& job, InputFormat format, std::istream& in,
                                        std::uint64_t firstLine) {
  if (!job.documents) return makeReader(format, in, firstLine, job.delimiter);
  if (format == InputFormat::json) return makeJsonDocumentReader(in, firstLine);
  if (format == InputFormat::toml) return makeTomlDocumentReader(in, firstLine);
  return nullptr;
}

}  // namespace

std::string CaseWriter::reasonFor(const Record& record, const std::string& reason) const {
  std::string named = reason;
  nameRow(record, named);
  return named;
}

void CaseWriter::nameRow(const Record& record, std::string& reason) const {
  if (!fromFile) return;
  thread_local std::string named;
  char row[24];
  named.assign("row ");
  named.append(row, std::to_chars(row, row + sizeof row, record.row).ptr);
  named += ": ";
  named += reason;
  reason.swap(named);
}

void CaseWriter::complain(std::string& messages, const std::string& reason) const {
  messages += std::string(program) + ": " + shownText((fromFile ? source + ": " : std::string()) + reason) + "\n";
}

bool CaseWriter::headerNamesLeading() const {
  return fromFile && (format == OutputFormat::csv || (format == OutputFormat::text && table != nullptr));
}

const std::vector<std::string>& CaseWriter::leadingCells(const Record& record, std::string& messages) const {
  // Kept by each worker from one case to the next, with the cells' room.
  thread_local std::vector<std::string> cells;
  // A layout (a CSV header) with no column passed through, found so in a
  // case this wide: its cases of no more fields need no look at their names.
  thread_local std::uint64_t plainLayout = 0;
  thread_local std::size_t plainWidth = 0;
  cells.resize(leading->size());
  for (std::string& cell : cells) cell.clear();
  if (leading->empty() && record.layout != 0 && record.layout == plainLayout &&
      record.fields.size() <= plainWidth)
    return cells;
  bool anyPassed = false;
  for (const Field& field : record.fields) {
    if (!isPassedThrough(field.name)) continue;
    anyPassed = true;
    const auto column = std::find(leading->begin(), leading->end(), field.name);
    if (column != leading->end()) cells[static_cast<std::size_t>(column - leading->begin())] = field.text;
    else complain(messages, reasonFor(record, field.name + ": not written, the output's columns are the first case's"));
  }
  if (!anyPassed && record.layout != 0) {
    if (record.layout != plainLayout) plainWidth = 0;
    plainLayout = record.layout;
    plainWidth = std::max(plainWidth, record.fields.size());
  }
  return cells;
}

void CaseWriter::append(std::string& out, std::string& messages, const Record& record,
                        const ResultRow& row, const std::function<void(std::string&)>& appendText) const {
  append(out, messages, record, [&row](RowCells& cells) { row.writeTo(cells); }, appendText);
}

void CaseWriter::append(std::string& out, std::string& messages, const Record& record,
                        const std::function<void(RowCells&)>& writeCells,
                        const std::function<void(std::string&)>& appendText) const {
  switch (format) {
    case OutputFormat::json: {
      thread_local std::vector<Field> passed;
      std::size_t count = 0;
      for (const Field& field : record.fields) {
        if (!isPassedThrough(field.name)) continue;
        if (passed.size() == count) passed.emplace_back();
        passed[count++] = field;
      }
      out += '{';
      appendJsonLeading(out, std::span<const Field>(passed.data(), count));
      JsonCells cells(out, count == 0);
      writeCells(cells);
      out += "}\n";
      break;
    }
    case OutputFormat::csv: {
      const std::vector<std::string>& leadingCells = this->leadingCells(record, messages);
      appendCsvLeading(out, leadingCells, delimiter);
      CsvCells cells(out, delimiter, leadingCells.empty());
      writeCells(cells);
      cells.endRow();
      break;
    }
    case OutputFormat::text:
      if (headerNamesLeading()) {
        thread_local ResultRow row;
        row.clear();
        writeCells(row);
        appendTableRow(out, *table, record.row, *leading, leadingCells(record, messages), row);
        break;
      }
      if (fromFile) out += "Row " + std::to_string(record.row) + ":\n";
      appendText(out);
      if (fromFile) out += "\n";
      break;
  }
}

std::string CaseWriter::header(const ResultRow& row, bool anyCase) const {
  std::string text;
  if (format == OutputFormat::csv) appendCsvHeader(text, row, *leading, delimiter);
  else if (headerNamesLeading() && anyCase) text = tableHeader(*table, *leading);
  return text;
}

std::string inputName(const std::string& path) { return path == "-" ? "standard input" : path; }

CaseWriter caseWriter(std::string_view program, const BatchOptions& options) {
  CaseWriter writer{program, options.format, options.fromFile(), inputName(options.input)};
  writer.delimiter = options.delimiter.value_or(',');
  return writer;
}

BatchJob batchJob(const CaseWriter& writer, const BatchOptions& options, const ResultRow& emptyRow) {
  BatchJob job;
  job.program = writer.program;
  job.threads = options.jobs > 0 ? options.jobs : availableCores();
  job.header = [writer, emptyRow](bool anyCase) { return writer.header(emptyRow, anyCase); };
  if (writer.headerNamesLeading()) job.leading = writer.leading;
  job.delimiter = options.delimiter;
  if (!options.inputFormat.empty()) job.inputFormat = formatNamed(options.inputFormat);
  return job;
}

namespace {

// A reader whose first case was read ahead, to learn its passed-through
// columns before the header is written: that case first, then the rest.
class ReadAhead final : public RecordReader {
 public:
  explicit ReadAhead(RecordReader& inner) : inner_(inner) {
    pending_ = inner_.nextUnfinished(first_);
    taken_ = inner_.bytesRead();
  }
  void finish(Record& record) const override { inner_.finish(record); }
  bool hasFirst() const { return pending_; }
  // The passed-through names of the first case, in their order.
  std::vector<std::string> passedThroughNames() const {
    std::vector<std::string> names;
    if (!pending_) return names;
    Record read = first_;
    inner_.finish(read);
    for (const Field& field : read.fields)
      if (isPassedThrough(field.name)) names.push_back(field.name);
    return names;
  }

 protected:
  bool read(Record& record) override {
    bool more = true;
    if (pending_) {
      pending_ = false;
      record = std::move(first_);
    } else {
      more = inner_.nextUnfinished(record);
    }
    taken_ = inner_.bytesRead();
    return more;
  }

 private:
  RecordReader& inner_;
  Record first_;
  bool pending_ = false;
};

}  // namespace

int runCases(const BatchJob& job, RecordReader& reader, std::string_view source,
             std::uint64_t inputBytes, Streams& streams) {
  std::optional<ReadAhead> ahead;
  if (job.leading) *job.leading = ahead.emplace(reader).passedThroughNames();
  RecordReader& cases = ahead ? static_cast<RecordReader&>(*ahead) : reader;
  OutputChannel output(streams.out);
  Progress progress(streams.err, streams.errIsTerminal, inputBytes);
  const bool anyCase = !ahead || ahead->hasFirst();
  if (const std::string header = job.header ? job.header(anyCase) : std::string(); !header.empty())
    output.write(header);
  RunSummary summary;
  if (!output.failed())
    summary = runOrdered(cases, job.solveChunk ? job.solveChunk : eachCase(job.solveCase), output, progress,
                         RunSettings{job.threads});
  if (!summary.notice.empty()) complain(streams, job.program, summary.notice);
  if (output.failed() || summary.outputFailed) {
    const std::string message = output.failureMessage();
    if (!message.empty()) complain(streams, job.program, message);
    return statusSomeFailed;
  }
  if (!summary.failure.empty()) {
    complain(streams, job.program, std::string(source) + ": " + summary.failure);
    return statusSomeFailed;
  }
  if (summary.cases == 0) {
    complain(streams, job.program, std::string(source) + ": no case in the input");
    return statusSomeFailed;
  }
  return summary.status;
}

namespace {

// The input in the format --input-format or the name gives, else in the one
// its first line shows (a document job's: JSON, or else TOML).
int runStream(const BatchJob& job, std::istream& in, std::optional<InputFormat> named,
              const std::string& path, std::uint64_t length, Streams& streams) {
  try {
    std::optional<SniffedInput> sniffed;
    if (!named) sniffed.emplace(in);
    InputFormat format = named ? *named : sniffed->format();
    if (!named && job.documents && format != InputFormat::json) format = InputFormat::toml;
    const auto reader = sniffed ? readerFor(job, format, sniffed->stream(), sniffed->nextLine())
                                : readerFor(job, format, in, 1);
    if (!reader) {
      complain(streams, job.program,
               inputName(path) + ": a CSV file holds no " + std::string(job.cases) + "; give TOML or JSON");
      return statusSomeFailed;
    }
    return runCases(job, *reader, inputName(path), length, streams);
  } catch (const std::exception& error) {
    // Before the first case: the sniffing read, or memory for the reader.
    complain(streams, job.program, inputName(path) + ": " + describeFailure(error));
    return statusSomeFailed;
  }
}

}  // namespace

int runFile(const BatchJob& job, const std::string& path, Streams& streams) {
  if (path == "-")
    return runStream(job, streams.in, job.inputFormat, path, regularFileLength(STDIN_FILENO), streams);
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    complain(streams, job.program, path + ": " + InputFailure(errno).what());
    return statusSomeFailed;
  }
  DescriptorInputBuffer buffer(descriptor, true);
  std::istream file(&buffer);
  return runStream(job, file, job.inputFormat ? job.inputFormat : formatOfFileName(path), path,
                   regularFileLength(descriptor), streams);
}

int runOne(const BatchJob& job, Record record, Streams& streams) {
  SingleRecordReader reader(std::move(record));
  BatchJob single = job;
  single.threads = 1;
  return runCases(single, reader, "the command line", 0, streams);
}

}  // namespace batchio
