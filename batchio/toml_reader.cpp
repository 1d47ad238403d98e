// A TOML file is one case: its keys are the fields, a table's keys named
// with '_' ([window] type = 3 is window_type).
#include <toml++/toml.h>

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

#include "batchio/json_document.h"
#include "batchio/number_text.h"
#include "batchio/record_reader.h"
#include "batchio/toml_guard.h"
#include "batchio/utf8.h"

namespace batchio {

namespace {

std::string codePointName(char32_t codePoint) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string name = "U+";
  const int firstShift = codePoint > 0xFFFFF ? 20 : codePoint > 0xFFFF ? 16 : 12;
  for (int shift = firstShift; shift >= 0; shift -= 4) name += digits[(codePoint >> shift) & 0xFu];
  return name;
}

class TomlReader final : public RecordReader {
 public:
  TomlReader(std::istream& in, std::uint64_t firstLine, bool wholeDocument = false)
      : in_(in), firstLine_(firstLine), wholeDocument_(wholeDocument) {}

 protected:
  bool read(Record& record) override {
    if (done_) return false;
    done_ = true;
    record = Record{};
    record.row = firstLine_;
    std::string text;
    char buffer[4096];
    // Straight from the stream's buffer: a read that fails throws from it
    // and is reported as such, where the stream would take it for the end.
    for (std::streamsize got; (got = in_.rdbuf()->sgetn(buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(got));
      if (text.size() > maximumRecordBytes) {
        record.error = "longer than " + std::to_string(maximumRecordBytes) + " bytes";
        return true;
      }
    }
    taken_ = text.size();
    if (!isValidUtf8(text)) {
      record.error = "invalid UTF-8";
      return true;
    }
    if (const auto refused = firstNonAsciiOutsideComment(text)) {
      record.row = firstLine_ - 1 + refused->line;
      record.error = "the character " + codePointName(refused->codePoint) +
                     " can stand only in a comment of a TOML case file";
      return true;
    }
    try {
      const toml::table table = toml::parse(text);
      if (wholeDocument_) {
        record.document = std::move(text);
      } else {
        FieldNames seen;
        addFields(record, "", table, seen);
      }
    } catch (const toml::parse_error& error) {
      record.row = firstLine_ - 1 + error.source().begin.line;
      record.error = "not valid TOML: " + std::string(error.description());
    }
    return true;
  }

 private:
  static void addFields(Record& record, const std::string& prefix, const toml::table& table, FieldNames& seen) {
    for (const auto& [key, node] : table) {
      const std::string name = prefix.empty() ? std::string(key.str()) : prefix + "_" + std::string(key.str());
      if (const toml::table* inner = node.as_table()) {
        addFields(record, name, *inner, seen);
        continue;
      }
      Field field{name, {}};
      if (const auto* text = node.as_string()) {
        field.text = text->get();
      } else if (const auto* whole = node.as_integer()) {
        field.text = std::to_string(whole->get());
        field.number = true;
      } else if (const auto* real = node.as_floating_point()) {
        field.text = shortestText(real->get());
        field.number = std::isfinite(real->get());  // inf and nan are no JSON number
      } else if (record.error.empty()) {
        record.error = name + ": expected a number or a name";
      }
      record.add(std::move(field), seen);
    }
  }

  std::istream& in_;
  std::uint64_t firstLine_;
  bool wholeDocument_;
  bool done_ = false;
};

}  // namespace

std::unique_ptr<RecordReader> makeTomlReader(std::istream& in, std::uint64_t firstLine) {
  return std::make_unique<TomlReader>(in, firstLine);
}

namespace {

nlohmann::json jsonOf(const toml::node& node) {
  if (const toml::table* table = node.as_table()) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, item] : *table) object[std::string(key.str())] = jsonOf(item);
    return object;
  }
  if (const toml::array* array = node.as_array()) {
    nlohmann::json list = nlohmann::json::array();
    for (const toml::node& item : *array) list.push_back(jsonOf(item));
    return list;
  }
  if (const auto* text = node.as_string()) return text->get();
  if (const auto* whole = node.as_integer()) return whole->get();
  if (const auto* real = node.as_floating_point()) return real->get();
  if (const auto* flag = node.as_boolean()) return flag->get();
  std::ostringstream written;  // a date or a time, as TOML writes it
  node.visit([&](const auto& value) { written << value; });
  return written.str();
}

}  // namespace

std::string parseTomlDocument(std::string_view text, nlohmann::json& value) {
  try {
    value = jsonOf(toml::parse(text));
  } catch (const toml::parse_error& error) {
    return "not valid TOML: " + std::string(error.description());
  }
  return {};
}

std::unique_ptr<RecordReader> makeTomlDocumentReader(std::istream& in, std::uint64_t firstLine) {
  return std::make_unique<TomlReader>(in, firstLine, true);
}

}  // namespace batchio
