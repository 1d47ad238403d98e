#include "batchio/batch_run.h"

#include "batchio/input_channel.h"
#include "batchio/utf8.h"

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
  if (!job.documents) return makeReader(format, in, firstLine);
  if (format == InputFormat::json) return makeJsonDocumentReader(in, firstLine);
  if (format == InputFormat::toml) return makeTomlDocumentReader(in, firstLine);
  return nullptr;
}

}  // namespace

std::string CaseWriter::reasonFor(const Record& record, const std::string& reason) const {
  return fromFile ? "row " + std::to_string(record.row) + ": " + reason : reason;
}

void CaseWriter::complain(std::string& messages, const std::string& reason) const {
  messages += std::string(program) + ": " + shownText((fromFile ? source + ": " : std::string()) + reason) + "\n";
}

void CaseWriter::append(std::string& out, const Record& record, const ResultRow& row,
                        const std::function<void(std::string&)>& appendText) const {
  switch (format) {
    case OutputFormat::json: appendJsonLine(out, row); break;
    case OutputFormat::csv: appendCsvRow(out, row); break;
    case OutputFormat::text:
      if (fromFile) out += "Row " + std::to_string(record.row) + ":\n";
      appendText(out);
      if (fromFile) out += "\n";
      break;
  }
}

std::string CaseWriter::header(const ResultRow& row) const {
  std::string text;
  if (format == OutputFormat::csv) appendCsvHeader(text, row);
  return text;
}

std::string inputName(const std::string& path) { return path == "-" ? "standard input" : path; }

CaseWriter caseWriter(std::string_view program, const BatchOptions& options) {
  return {program, options.format, options.fromFile(), inputName(options.input)};
}

BatchJob batchJob(const CaseWriter& writer, const BatchOptions& options, const ResultRow& emptyRow) {
  BatchJob job;
  job.program = writer.program;
  job.threads = options.jobs > 0 ? options.jobs : availableCores();
  job.header = writer.header(emptyRow);
  if (!options.inputFormat.empty()) job.inputFormat = formatNamed(options.inputFormat);
  return job;
}

int runCases(const BatchJob& job, RecordReader& reader, std::string_view source,
             std::uint64_t inputBytes, Streams& streams) {
  OutputChannel output(streams.out);
  Progress progress(streams.err, streams.errIsTerminal, inputBytes);
  if (!job.header.empty()) output.write(job.header);
  RunSummary summary;
  if (!output.failed())
    summary = runOrdered(reader, job.solveChunk ? job.solveChunk : eachCase(job.solveCase), output, progress,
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
