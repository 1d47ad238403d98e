// Readers that take cases one at a time from a stream, in constant memory:
// CSV with a header row, JSON (objects one after another, JSON Lines, or an
// array of objects) and TOML (one case per file). A case the reader cannot
// take apart comes back with its error set and the reading goes on with the
// next one.
#pragma once

#include <atomic>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "batchio/record.h"

namespace batchio {

enum class InputFormat { csv, json, toml };

// The longest case a reader keeps; a longer one is an error of its row, and
// memory stays bounded however long a line is.
inline constexpr std::size_t maximumRecordBytes = 1 << 20;

class RecordReader {
 public:
  virtual ~RecordReader() = default;
  // The next case, or false at the end of the input.
  bool next(Record& record) {
    if (!nextUnfinished(record)) return false;
    finish(record);
    return true;
  }
  // The same, but a reader that can leaves the taking apart of the case's
  // text to finish(), so that the thread reading only finds where cases
  // begin and end and the threads solving them do the rest.
  bool nextUnfinished(Record& record) {
    record.layout = 0;  // a reader that gives one sets it
    const bool more = read(record);
    bytesRead_.store(taken_, std::memory_order_relaxed);
    return more;
  }
  // Takes apart a case nextUnfinished left whole. Safe on any thread, on
  // several at once, while the reading goes on.
  virtual void finish(Record& record) const { (void)record; }
  // How far into the input the reader is, for the progress bar (read by
  // another thread than the one reading).
  std::uint64_t bytesRead() const { return bytesRead_.load(std::memory_order_relaxed); }

 protected:
  virtual bool read(Record& record) = 0;
  std::uint64_t taken_ = 0;  // bytes taken so far, published once a case

 private:
  std::atomic<std::uint64_t> bytesRead_{0};
};

// `firstLine` is the line the stream starts on (after lines already taken).
// A CSV file's delimiter is the comma, or the semicolon its header shows,
// unless `delimiter` names one; a decimal comma is read only in a file
// whose delimiter is the semicolon.
std::unique_ptr<RecordReader> makeCsvReader(std::istream& in, std::uint64_t firstLine,
                                            std::optional<char> delimiter);
std::unique_ptr<RecordReader> makeCsvReader(std::istream& in, std::uint64_t firstLine = 1);
std::unique_ptr<RecordReader> makeJsonReader(std::istream& in, std::uint64_t firstLine = 1);
std::unique_ptr<RecordReader> makeTomlReader(std::istream& in, std::uint64_t firstLine = 1);
std::unique_ptr<RecordReader> makeReader(InputFormat format, std::istream& in,
                                         std::uint64_t firstLine = 1,
                                         std::optional<char> delimiter = std::nullopt);

// Readers of whole documents: each case's text in Record::document, checked
// as the readers above check it (its length, its nesting, UTF-8; a TOML file
// parsed) but not taken apart into fields, so a case may hold lists and
// tables of tables. A JSON case is parsed by parseJsonDocument, on the
// thread that computes it.
std::unique_ptr<RecordReader> makeJsonDocumentReader(std::istream& in, std::uint64_t firstLine = 1);
std::unique_ptr<RecordReader> makeTomlDocumentReader(std::istream& in, std::uint64_t firstLine = 1);

// The format a file's name says: .csv; .json, .jsonl, .ndjson; .toml.
std::optional<InputFormat> formatOfFileName(std::string_view fileName);
// The format a name given with --input-format says: csv, jsonl, json, toml.
std::optional<InputFormat> formatNamed(std::string_view name);
// Every name formatNamed takes, in the order the help lists them.
inline constexpr std::string_view inputFormatNames[] = {"csv", "jsonl", "json", "toml"};

// A stream without a telling name (standard input), started on to tell its
// format from its first line that is not blank: JSON when it starts with {
// or is an array ([ then {, ] or the line's end), TOML when it is a comment,
// a table header ([case], [[cases]]) or a key = value line, CSV otherwise.
// The blank lines before it are passed over, as every reader would; what was
// looked at is read again from stream().
class SniffedInput {
 public:
  explicit SniffedInput(std::istream& in);
  SniffedInput(const SniffedInput&) = delete;
  SniffedInput& operator=(const SniffedInput&) = delete;

  InputFormat format() const { return format_; }
  std::uint64_t nextLine() const { return nextLine_; }  // the line stream() starts on
  std::istream& stream() { return stream_; }

 private:
  // The line looked at, then the rest of the input in chunks of what is
  // already there (so a pipe's cases are not held back waiting for more).
  class Replay final : public std::streambuf {
   public:
    Replay(std::string start, std::streambuf& rest) : start_(std::move(start)), rest_(rest) {
      setg(start_.data(), start_.data(), start_.data() + start_.size());
    }

   protected:
    int_type underflow() override;

   private:
    std::string start_;
    std::streambuf& rest_;
    char chunk_[1 << 16];
  };

  InputFormat format_ = InputFormat::csv;
  std::uint64_t nextLine_ = 1;
  std::unique_ptr<Replay> replay_;
  std::istream stream_{nullptr};
};

}  // namespace batchio
