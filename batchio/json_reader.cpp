// JSON cases: objects one after another (JSON Lines is the usual form, but a
// pretty-printed object spanning lines is one case too), or an array of
// objects. A small scanner finds where each top-level value ends without
// parsing it, so memory holds one case however long the file; nlohmann-json
// then parses that one value. Nested objects name their fields with '_'
// ({"window": {"type": 3}} is window_type). The row of a case is the line
// its value starts on.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "batchio/block_input.h"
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

// The parser keeps the last of a key given twice in an object; this finds
// the first such key (named as its field is, with '_' between the levels)
// so that the case is refused instead. It keeps its lists from one case to
// the next.
struct RepeatedKeys {
  std::vector<FieldNames> open;   // the keys of each object open, outermost first (`depth` of them)
  std::vector<std::string> path;  // the key being read at each level
  std::size_t depth = 0;
  std::string first;
  const char* separator = "_";    // between the levels of the name

  void reset() {
    depth = 0;
    first.clear();
  }
  void objectStart() {
    if (open.size() <= depth) open.emplace_back();
    open[depth++].clear();
  }
  void objectEnd() {
    if (depth > 0) --depth;
  }
  void key(const std::string& key) {
    if (depth == 0) return;
    path.resize(depth);
    path.back() = key;
    if (!open[depth - 1].firstTime(key) && first.empty()) {
      for (const std::string& level : path) first += (first.empty() ? "" : separator) + level;
    }
  }

  // As a callback of nlohmann::json::parse.
  bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) objectStart();
    else if (event == Event::object_end) objectEnd();
    else if (event == Event::key) key(parsed.get_ref<const std::string&>());
    return true;
  }
};

// A case's fields from the parser's events, without building the parsed
// value: in the order the parsed object would list them (by key, a nested
// object's fields at its key's place), with the same faults. One per
// thread, its lists kept from one case to the next.
class CaseFields {
 public:
  using json = nlohmann::json;

  // Parses `text`; false with error() set when it is not valid JSON.
  bool parse(const std::string& text) {
    objectsUsed_ = 0;
    open_.clear();
    arrays_ = 0;
    started_ = topIsObject_ = false;
    error_.clear();
    repeated_.reset();
    return json::sax_parse(text, this);
  }
  const std::string& error() const { return error_; }
  bool isObject() const { return topIsObject_; }
  const std::string& repeatedKey() const { return repeated_.first; }

  void addTo(Record& record) {
    FieldNames& seen = seen_;
    seen.clear();
    if (byKey_.size() < objectsUsed_) byKey_.resize(objectsUsed_);
    if (objectsUsed_ > 0) addObject(record, 0, "", seen);
  }

  // The parser's events.
  bool null() { return value(Item::Kind::missing, {}); }
  bool boolean(bool) { return value(Item::Kind::other, "boolean"); }
  bool number_integer(json::number_integer_t number) { return text(std::to_string(number), true); }
  bool number_unsigned(json::number_unsigned_t number) { return text(std::to_string(number), true); }
  bool number_float(json::number_float_t number, const std::string&) {
    return text(shortestText(number), true);
  }
  bool string(std::string& given) { return text(given, false); }
  bool binary(json::binary_t&) { return value(Item::Kind::other, "binary"); }
  bool start_object(std::size_t) {
    repeated_.objectStart();
    if (arrays_ > 0) return true;
    const std::size_t object = newObject();
    if (!started_) {
      started_ = topIsObject_ = true;
    } else if (Item* item = current()) {
      item->kind = Item::Kind::object;
      item->object = object;
    }
    open_.push_back(object);
    return true;
  }
  bool key(std::string& key) {
    repeated_.key(key);
    if (arrays_ > 0 || open_.empty()) return true;
    std::vector<Item>& items = objects_[open_.back()];
    items.emplace_back();
    items.back().key = key;
    return true;
  }
  bool end_object() {
    repeated_.objectEnd();
    if (arrays_ == 0 && !open_.empty()) open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    value(Item::Kind::other, "array");
    ++arrays_;
    return true;
  }
  bool end_array() {
    --arrays_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    error_ = "not valid JSON: " + parserWords(error.what());
    return false;
  }

 private:
  struct Item {
    enum class Kind { missing, text, object, other };
    std::string key;
    Kind kind = Kind::missing;
    std::string text;
    std::string_view typeName;  // of a value that is neither a number nor a name
    std::size_t object = 0;     // of a nested object: its index
    bool number = false;        // the text is a JSON number's
  };

  // The item of the key just read in the innermost open object, if any.
  Item* current() {
    if (arrays_ > 0 || open_.empty() || objects_[open_.back()].empty()) return nullptr;
    return &objects_[open_.back()].back();
  }

  bool value(Item::Kind kind, std::string_view typeName) {
    if (!started_) started_ = true;
    if (Item* item = current()) {
      item->kind = kind;
      item->typeName = typeName;
    }
    return true;
  }

  bool text(std::string_view given, bool number) {
    if (Item* item = current()) {
      item->text.assign(given);
      item->number = number;
    }
    return value(Item::Kind::text, {});
  }

  std::size_t newObject() {
    if (objects_.size() <= objectsUsed_) objects_.emplace_back();
    objects_[objectsUsed_].clear();
    return objectsUsed_++;
  }

  void addObject(Record& record, std::size_t object, const std::string& prefix, FieldNames& seen) {
    const std::vector<Item>& items = objects_[object];
    // Each object's order is made in a list kept for the next case (one
    // for every object, made by addTo: a nested object's call may not
    // move the list being walked).
    std::vector<const Item*>& byKey = byKey_[object];
    byKey.clear();
    for (const Item& item : items) byKey.push_back(&item);
    std::sort(byKey.begin(), byKey.end(), [](const Item* a, const Item* b) { return a->key < b->key; });
    for (const Item* item : byKey) {
      const std::string name = prefix.empty() ? item->key : prefix + "_" + item->key;
      if (item->kind == Item::Kind::object) {
        addObject(record, item->object, name, seen);
        continue;
      }
      Field field{name, {}};
      if (item->kind == Item::Kind::text) {
        field.text = item->text;
        field.number = item->number;
      }
      else if (item->kind == Item::Kind::other && record.error.empty())
        record.error = name + ": expected a number or a name, not " + std::string(item->typeName);
      record.add(std::move(field), seen);
    }
  }

  std::vector<std::vector<Item>> objects_;  // the first `objectsUsed_` are this case's
  std::vector<std::vector<const Item*>> byKey_;  // each object's items by key, as addObject lists them
  std::size_t objectsUsed_ = 0;
  std::vector<std::size_t> open_;           // the objects open, outside any array
  int arrays_ = 0;                          // arrays open
  bool started_ = false, topIsObject_ = false;
  std::string error_;
  RepeatedKeys repeated_;
  FieldNames seen_;
};

class JsonReader final : public RecordReader {
 public:
  JsonReader(std::istream& in, std::uint64_t firstLine, bool wholeDocuments = false)
      : input_(*in.rdbuf(), taken_), line_(firstLine), wholeDocuments_(wholeDocuments) {}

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
    thread_local CaseFields fields;
    if (!fields.parse(record.raw)) record.error = fields.error();
    else if (!fields.isObject()) record.error = "not a JSON object";
    else if (!fields.repeatedKey().empty()) record.error = Record::twice(fields.repeatedKey());
    else fields.addTo(record);
    if (record.raw.capacity() > 4096)
      std::string().swap(record.raw);
    else
      record.raw.clear();
  }

 private:
  static constexpr int end = BlockInput::end;

  int take() {
    const int c = input_.take();
    if (c == '\n') ++line_;
    if (c != end) endsWithNewline_ = c == '\n';
    return c;
  }

  // The line the input's last character is on.
  std::uint64_t endLine() const { return endsWithNewline_ && line_ > 1 ? line_ - 1 : line_; }

  std::string endsInsideText(std::string_view where, std::string_view missing) const {
    return "the input ends on line " + std::to_string(endLine()) + " inside " +
           std::string(where) + ": " + std::string(missing) + " is missing";
  }

  static bool blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  void keep(char c) { keep(std::string_view(&c, 1)); }

  // Keeps what fits of `text` in the case's text; the rest makes the case
  // too long.
  void keep(std::string_view text) {
    const std::size_t room = maximumRecordBytes - std::min(text_.size(), maximumRecordBytes);
    text_.append(text.substr(0, room));
    if (text.size() > room && scanError_.empty()) scanError_ = tooLong();
  }

  static std::string tooLong() { return "longer than " + std::to_string(maximumRecordBytes) + " bytes"; }

  // Takes `bytes` of the block into the case's text, counting their lines.
  void takeStretch(std::size_t bytes) {
    const std::string_view stretch = input_.ready().substr(0, bytes);
    if (stretch.empty()) return;
    keep(stretch);
    line_ += static_cast<std::uint64_t>(std::count(stretch.begin(), stretch.end(), '\n'));
    endsWithNewline_ = stretch.back() == '\n';
    input_.skip(bytes);
  }

  // Moves past blanks, and past the brackets and commas of a top-level array,
  // to the start of the next value; false at the end of the input.
  bool skipToValue() {
    for (;;) {
      const int c = input_.peek();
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
    const int first = input_.peek();
    if (first != '{' && first != '[') {
      for (int c = input_.peek(); c != end && c != '\n'; c = input_.peek()) keep(static_cast<char>(take()));
      return true;
    }
    // The closing brackets still owed, innermost last (kept to the depth
    // taken: deeper is refused anyway). The block is looked at a stretch at
    // a time and the stretch kept at once.
    std::string owed;
    int depth = 0;
    bool inString = false, escaped = false;
    while (input_.peek() != end) {
      const std::string_view ready = input_.ready();
      std::size_t i = 0;
      bool closed = false;
      for (; i < ready.size() && !closed; ++i) {
        const char c = ready[i];
        if (inString) {
          if (escaped) escaped = false;
          else if (c == '\\') escaped = true;
          else if (c == '"') inString = false;
        } else if (c == '"') {
          inString = true;
        } else if (c == '{' || c == '[') {
          if (++depth <= maximumDepth) owed.push_back(c == '{' ? '}' : ']');
          // Whichever fault comes first in the text is the case's.
          else if (scanError_.empty())
            scanError_ = text_.size() + i < maximumRecordBytes ? "nested too deeply" : tooLong();
        } else if (c == '}' || c == ']') {
          if (static_cast<int>(owed.size()) >= depth && !owed.empty()) owed.pop_back();
          closed = --depth == 0;
        }
      }
      takeStretch(i);
      if (closed) return true;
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

  BlockInput input_;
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
