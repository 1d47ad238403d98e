#include "batchio/record_reader.h"

#include <algorithm>
#include <string>

namespace batchio {

std::unique_ptr<RecordReader> makeReader(InputFormat format, std::istream& in, std::uint64_t firstLine,
                                         std::optional<char> delimiter) {
  switch (format) {
    case InputFormat::json: return makeJsonReader(in, firstLine);
    case InputFormat::toml: return makeTomlReader(in, firstLine);
    case InputFormat::csv: break;
  }
  return makeCsvReader(in, firstLine, delimiter);
}

std::optional<InputFormat> formatOfFileName(std::string_view fileName) {
  const auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string extension(fileName.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (extension == "csv") return InputFormat::csv;
  if (extension == "json" || extension == "jsonl" || extension == "ndjson") return InputFormat::json;
  if (extension == "toml") return InputFormat::toml;
  return std::nullopt;
}

std::optional<InputFormat> formatNamed(std::string_view name) {
  if (name == "csv") return InputFormat::csv;
  if (name == "json" || name == "jsonl") return InputFormat::json;
  if (name == "toml") return InputFormat::toml;
  return std::nullopt;
}

namespace {

// The most of the first line looked at; a format shows in its first bytes.
constexpr std::size_t sniffedBytes = 4096;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isBareKeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

InputFormat formatOfFirstLine(std::string_view line) {
  if (line.front() == '{') return InputFormat::json;
  if (line.front() == '#') return InputFormat::toml;
  if (line.front() == '[') {
    std::size_t next = 1;
    while (next < line.size() && isBlank(line[next])) ++next;
    const bool array = next == line.size() || line[next] == '{' || line[next] == ']' ||
                       line[next] == '\r' || line[next] == '\n';
    return array ? InputFormat::json : InputFormat::toml;
  }
  // key = value, the key bare or quoted; a CSV header has a comma first.
  std::size_t end = 0;
  if (line.front() == '"' || line.front() == '\'') {
    end = line.find(line.front(), 1);
    if (end == std::string_view::npos) return InputFormat::csv;
    ++end;
  } else {
    while (end < line.size() && (isBareKeyCharacter(line[end]) || line[end] == '.')) ++end;
  }
  while (end < line.size() && isBlank(line[end])) ++end;
  return end > 0 && end < line.size() && line[end] == '=' ? InputFormat::toml : InputFormat::csv;
}

}  // namespace

SniffedInput::SniffedInput(std::istream& in) {
  std::streambuf& buffer = *in.rdbuf();
  for (;;) {
    const int c = buffer.sgetc();
    if (c == std::char_traits<char>::eof() || (c != ' ' && c != '\t' && c != '\n' && c != '\r')) break;
    buffer.sbumpc();
    // CRLF ends one line, as a lone CR or LF does.
    if (c == '\n' || (c == '\r' && buffer.sgetc() != '\n')) ++nextLine_;
  }
  std::string start;
  while (start.size() < sniffedBytes) {
    const int c = buffer.sbumpc();
    if (c == std::char_traits<char>::eof()) break;
    start += static_cast<char>(c);
    if (c == '\n' || c == '\r') break;
  }
  if (!start.empty()) format_ = formatOfFirstLine(start);
  replay_ = std::make_unique<Replay>(std::move(start), buffer);
  stream_.rdbuf(replay_.get());
}

SniffedInput::Replay::int_type SniffedInput::Replay::underflow() {
  std::streamsize ready = rest_.in_avail();
  std::streamsize taken = 0;
  if (ready <= 0) {
    // Nothing buffered: wait for the next byte, then take what came with it.
    const int_type c = rest_.sbumpc();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::eof();
    chunk_[0] = traits_type::to_char_type(c);
    taken = 1;
    ready = rest_.in_avail();
  }
  if (ready > 0)
    taken += rest_.sgetn(chunk_ + taken, std::min<std::streamsize>(ready, sizeof chunk_ - taken));
  setg(chunk_, chunk_, chunk_ + taken);
  return traits_type::to_int_type(chunk_[0]);
}

}  // namespace batchio
