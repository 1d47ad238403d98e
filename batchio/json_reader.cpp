// JSON cases: objects one after another (JSON Lines is the usual form, but a
// pretty-printed object spanning lines is one case too), or an array of
// objects. A small scanner finds where each top-level value ends without
// parsing it, so memory holds one case however long the file; nlohmann-json
// then parses that one value. Nested objects name their fields with '_'
// ({"window": {"type": 3}} is window_type). The row of a case is the line
// its value starts on.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "batchio/json_document.h"
#include "batchio/number_text.h"
#include "batchio/record_reader.h"
#include "batchio/utf8.h"

namespace batchio {

namespace {

// The parser's message without its "[json.exception.parse_error.101] ".
std::string parserWords(std::string_view message) {
  const auto close = message.find("] ");
  if (message.rfind("[json.exception.", 0) == 0 && close != std::string_view::npos)
    message.remove_prefix(close + 2);
  return std::string(message.substr(0, 200));
}

// Deeper nesting than any case needs is refused before the parser sees it.
constexpr int maximumDepth = 32;

// The parser keeps the last of a key given twice in an object; this callback
// of the parse finds the first such key (named as its field is, with '_'
// between the levels) so that the case is refused instead.
struct RepeatedKeys {
  std::vector<FieldNames> open;   // the keys of each object open, outermost first
  std::vector<std::string> path;  // the key being read at each level
  std::string first;
  const char* separator = "_";    // between the levels of the name

  bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) {
      open.emplace_back();
    } else if (event == Event::object_end && !open.empty()) {
      open.pop_back();
    } else if (event == Event::key && !open.empty()) {
      const std::string& key = parsed.get_ref<const std::string&>();
      path.resize(open.size());
      path.back() = key;
      if (!open.back().firstTime(key) && first.empty()) {
        for (const std::string& level : path) first += (first.empty() ? "" : separator) + level;
      }
    }
    return true;
  }
};

class JsonReader final : public RecordReader {
 public:
  JsonReader(std::istream& in, std::uint64_t firstLine, bool wholeDocuments = false)
      : in_(*in.rdbuf()), line_(firstLine), wholeDocuments_(wholeDocuments) {}

 protected:
  bool read(Record& record) override {
    record.fields.clear();
    record.error.clear();
    record.document.clear();
    record.raw.clear();
    if (!scanValue()) {
      // A top-level array still open at the end: every case in it was
      // answered; one more record says the file was cut short.
      if (!inArray_) return false;
      inArray_ = false;
      record.row = endLine();
      record.error = endsInsideText("the array", "]");
      return true;
    }
    record.row = valueLine_;
    if (!scanError_.empty()) {
      record.error = scanError_;
      return true;
    }
    if (wholeDocuments_) {
      if (!isValidUtf8(text_)) record.error = "invalid UTF-8";
      // A document is an object; what else stands at the top is no case.
      else if (text_.empty() || text_.front() != '{') record.error = "not a JSON object";
      else record.document.swap(text_);
      return true;
    }
    // Parsed by finish(), on the thread that solves the case.
    record.raw.swap(text_);
    return true;
  }

 public:
  void finish(Record& record) const override {
    if (!record.error.empty() || record.raw.empty()) return;
    if (!isValidUtf8(record.raw)) {
      record.error = "invalid UTF-8";
      return;
    }
    try {
      RepeatedKeys repeated;
      const nlohmann::json value = nlohmann::json::parse(record.raw, std::ref(repeated));
      if (!value.is_object()) {
        record.error = "not a JSON object";
      } else if (!repeated.first.empty()) {
        record.error = Record::twice(repeated.first);
      } else {
        FieldNames seen;
        addFields(record, "", value, seen);
      }
    } catch (const nlohmann::json::exception& error) {
      record.error = "not valid JSON: " + parserWords(error.what());
    }
    if (record.raw.capacity() > 4096)
      std::string().swap(record.raw);
    else
      record.raw.clear();
  }

 private:
  static constexpr int end = std::char_traits<char>::eof();

  int take() {
    const int c = in_.sbumpc();
    if (c == '\n') ++line_;
    if (c != end) {
      ++taken_;
      endsWithNewline_ = c == '\n';
    }
    return c;
  }

  // The line the input's last character is on.
  std::uint64_t endLine() const { return endsWithNewline_ && line_ > 1 ? line_ - 1 : line_; }

  std::string endsInsideText(std::string_view where, std::string_view missing) const {
    return "the input ends on line " + std::to_string(endLine()) + " inside " +
           std::string(where) + ": " + std::string(missing) + " is missing";
  }

  static bool blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  void keep(char c) {
    if (text_.size() < maximumRecordBytes) {
      text_.push_back(c);
    } else if (scanError_.empty()) {
      scanError_ = "longer than " + std::to_string(maximumRecordBytes) + " bytes";
    }
  }

  // Moves past blanks, and past the brackets and commas of a top-level array,
  // to the start of the next value; false at the end of the input.
  bool skipToValue() {
    for (;;) {
      const int c = in_.sgetc();
      if (c == end) return false;
      if (blank(c) || (inArray_ && c == ',')) {
        take();
      } else if (c == '[' && !inArray_) {
        take();
        inArray_ = true;
      } else if (c == ']' && inArray_) {
        take();
        inArray_ = false;
      } else {
        return true;
      }
    }
  }

  // Collects one top-level value into text_: an object or array up to its
  // closing bracket, anything else up to the end of its line.
  bool scanValue() {
    text_.clear();
    scanError_.clear();
    if (!skipToValue()) return false;
    valueLine_ = line_;
    const int first = in_.sgetc();
    if (first != '{' && first != '[') {
      for (int c = in_.sgetc(); c != end && c != '\n'; c = in_.sgetc()) keep(static_cast<char>(take()));
      return true;
    }
    // The closing brackets still owed, innermost last (kept to the depth
    // taken: deeper is refused anyway).
    std::string owed;
    int depth = 0;
    bool inString = false, escaped = false;
    for (int c = take(); c != end; c = take()) {
      keep(static_cast<char>(c));
      if (inString) {
        if (escaped) escaped = false;
        else if (c == '\\') escaped = true;
        else if (c == '"') inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '{' || c == '[') {
        if (++depth <= maximumDepth) owed.push_back(c == '{' ? '}' : ']');
        else if (scanError_.empty()) scanError_ = "nested too deeply";
      } else if (c == '}' || c == ']') {
        if (static_cast<int>(owed.size()) >= depth && !owed.empty()) owed.pop_back();
        if (--depth == 0) return true;
      }
    }
    if (scanError_.empty()) {
      std::string missing(owed.rbegin(), owed.rend());
      if (inString) missing.insert(missing.begin(), '"');
      if (inArray_) missing += ']';
      inArray_ = false;
      const std::string where = valueLine_ == endLine()
                                    ? std::string("a case")
                                    : "the case begun on line " + std::to_string(valueLine_);
      scanError_ = endsInsideText(where, missing);
      valueLine_ = endLine();
    }
    return true;
  }

  static void addFields(Record& record, const std::string& prefix, const nlohmann::json& object,
                        FieldNames& seen) {
    for (const auto& [key, value] : object.items()) {
      const std::string name = prefix.empty() ? key : prefix + "_" + key;
      if (value.is_object()) {
        addFields(record, name, value, seen);
        continue;
      }
      Field field{name, {}};
      if (value.is_string()) {
        field.text = value.get<std::string>();
      } else if (value.is_number_float()) {
        field.text = shortestText(value.get<double>());
        field.number = true;
      } else if (value.is_number()) {
        field.text = value.dump();
        field.number = true;
      } else if (!value.is_null() && record.error.empty()) {
        record.error = name + ": expected a number or a name, not " + value.type_name();
      }
      record.add(std::move(field), seen);
    }
  }

  std::streambuf& in_;
  std::uint64_t line_;
  bool wholeDocuments_;
  bool inArray_ = false;
  bool endsWithNewline_ = false;
  std::uint64_t valueLine_ = 1;
  std::string text_;
  std::string scanError_;
};

}  // namespace

std::unique_ptr<RecordReader> makeJsonReader(std::istream& in, std::uint64_t firstLine) {
  return std::make_unique<JsonReader>(in, firstLine);
}

std::unique_ptr<RecordReader> makeJsonDocumentReader(std::istream& in, std::uint64_t firstLine) {
  return std::make_unique<JsonReader>(in, firstLine, true);
}

std::string parseJsonDocument(std::string_view text, nlohmann::json& value) {
  // A document names its levels as paths do (conditions.inside).
  RepeatedKeys repeated;
  repeated.separator = ".";
  try {
    value = nlohmann::json::parse(text, std::ref(repeated));
  } catch (const nlohmann::json::exception& error) {
    return "not valid JSON: " + parserWords(error.what());
  }
  if (!value.is_object()) return "not a JSON object";
  if (!repeated.first.empty()) return Record::twice(repeated.first);
  return {};
}

}  // namespace batchio
