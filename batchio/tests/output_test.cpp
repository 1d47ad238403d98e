#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <thread>
#include <chrono>
#include <new>
#include <sstream>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "batchio/input_channel.h"
#include "batchio/number_text.h"
#include "batchio/ordered_runner.h"
#include "batchio/output_channel.h"
#include "batchio/result_row.h"
#include "batchio/utf8.h"

namespace batchio {
namespace {

TEST(NumberText, ShortestDigitsReadBackExactly) {
  for (const double value : {0.1, 1.0 / 3, 86.01227924339864, 1e300, 5e-324, -0.0, 4180.0}) {
    const std::string text = shortestText(value);
    EXPECT_EQ(readNumber(text).value, value) << text;
  }
  EXPECT_EQ(shortestText(4180.0), "4180");
}

TEST(NumberText, StrictReadingSaysWhy) {
  struct Case {
    std::string text;
    std::optional<double> value;
    std::string problem;
  };
  const Case cases[] = {
      {" 12.5 ", 12.5, ""},         {"+3", 3.0, ""},
      {"abc", {}, "not a number: \"abc\""}, {"1,5", {}, "not a number: \"1,5\""},
      {"", {}, "not a number: \"\""},       {"inf", {}, "not a finite number: \"inf\""},
      {"nan", {}, "not a finite number: \"nan\""}, {"1e999", {}, "not a finite number: \"1e999\""},
      {"0x10", {}, "not a number: \"0x10\""}, {"+-1", {}, "not a number: \"+-1\""},
      // Closer to 0 than any double: too small, not infinite.
      {"1e-400", {}, "too small to represent: \"1e-400\""}, {"-2e-324", {}, "too small to represent: \"-2e-324\""},
      {"0." + std::string(400, '0') + "3", {}, "too small to represent: \"0." + std::string(38, '0') + "...\""},
      {"3e-320", 3e-320, ""}, {"-1e999", {}, "not a finite number: \"-1e999\""},
  };
  for (const Case& c : cases) {
    const NumberReading reading = readNumber(c.text);
    EXPECT_EQ(reading.value, c.value) << c.text;
    EXPECT_EQ(reading.problem, c.problem) << c.text;
  }
  EXPECT_EQ(readInteger("3", 1, 9).value, 3);
  EXPECT_EQ(readInteger("10", 1, 9).problem, "out of range 1 to 9: \"10\"");
  EXPECT_EQ(readInteger("2.0", 1, 9).problem, "not a whole number: \"2.0\"");
  EXPECT_EQ(batchio::quoted(std::string(100, 'x')).size(), 45u);
}

TEST(ShownText, ControlsAndBytesThatAreNoUtf8AreEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain, tabs\tand m\xC2\xB2", "plain, tabs\tand m\xC2\xB2"},
      {"\x1b]0;PWNED\x07\x1b[2J", "\\x1b]0;PWNED\\x07\\x1b[2J"},
      {"two\nlines\r", "two\\nlines\\r"},
      {std::string("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
      {"c1 \xC2\x9B and \xC2\x85", "c1 \\u009b and \\u0085"},
      {"bad \xFF\xC3( \xE2\x82", "bad \\xff\\xc3( \\xe2\\x82"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(shownText(text), shown) << shown;
}

TEST(ResultRows, NeverInfinityOrNaNAndQuotedWhereNeeded) {
  ResultRow row;
  row.add("a", std::numeric_limits<double>::infinity());
  row.add("b", std::nan(""));
  row.add("c", 2);
  row.add("d", "say \"x\", then\nstop");
  row.addMissing("e");
  std::string json, csv;
  appendJsonLine(json, row);
  appendCsvHeader(csv, row);
  appendCsvRow(csv, row);
  EXPECT_EQ(json, "{\"a\":null,\"b\":null,\"c\":2,\"d\":\"say \\\"x\\\", then\\nstop\",\"e\":null}\n");
  EXPECT_EQ(csv, "a,b,c,d,e\n,,2,\"say \"\"x\"\", then\nstop\",\n");
}

// A CSV cell is quoted exactly when it holds the delimiter, a quote or a
// line end, wherever in the text that byte is (the look is sixteen bytes
// at a time); a row gathered cell by cell is the same whatever its length.
TEST(ResultRows, CsvCellsQuoteWhereNeededAtAnyLengthAndPlace) {
  for (const char delimiter : {',', ';', '\t'})
    for (const char special : {delimiter, '"', '\n', '\r', 'x'})
      for (std::size_t length = 0; length <= 40; ++length)
        for (std::size_t at = 0; at <= length; ++at) {
          std::string text(length, 'a');
          if (at < length) text[at] = special;
          const bool expected = at < length && special != 'x';
          ASSERT_EQ(needsCsvQuotes(text, delimiter), expected)
              << "length " << length << ", byte " << at << " of '" << special << "'";
        }
  const std::string longText = std::string(700, 'b') + ",";
  std::string cells, joined;
  {
    CsvCells row(cells, ',');
    for (int i = 0; i < 300; ++i) {
      row.add("n", 0.1 * i);
      joined += (i == 0 ? "" : ",") + shortestText(0.1 * i);
      row.add("t", i % 50 == 0 ? std::string_view(longText) : std::string_view("plain"));
      joined += i % 50 == 0 ? ",\"" + longText + "\"" : ",plain";
      row.addMissing("m");
      joined += ",";
    }
    row.endRow();
  }
  EXPECT_EQ(cells, joined + "\n");
}

// Cases numbered 1..n in a reader of their own.
class CountingReader final : public RecordReader {
 public:
  explicit CountingReader(std::uint64_t cases) : cases_(cases) {}

 protected:
  bool read(Record& record) override {
    if (done_ == cases_) return false;
    record.row = ++done_;
    return true;
  }

 private:
  std::uint64_t cases_, done_ = 0;
};

TEST(OrderedRunner, KeepsTheInputOrderOnEveryThreadCount) {
  const CaseFunction echo = [](const Record& record, std::string& result, std::string& messages) {
    result += std::to_string(record.row) + "\n";
    if (record.row % 1000 == 0) messages += "m" + std::to_string(record.row) + "\n";
    return record.row == 4321 ? 1 : 0;
  };
  std::string expected, expectedMessages;
  for (int i = 1; i <= 10000; ++i) {
    expected += std::to_string(i) + "\n";
    if (i % 1000 == 0) expectedMessages += "m" + std::to_string(i) + "\n";
  }
  // Pinned to two CPUs: the workers beyond them end at once, the others
  // solve every case, with cases slow enough that the reading is done long
  // before the solving.
  cpu_set_t allowed, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  CPU_ZERO(&one);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &one);
      ++taken;
    }
  const CaseFunction slowEcho = [&echo](const Record& record, std::string& result, std::string& messages) {
    if (record.row % 50 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return echo(record, result, messages);
  };
  for (const bool pinned : {false, true}) {
    ASSERT_EQ(sched_setaffinity(0, sizeof one, pinned ? &one : &allowed), 0);
    for (const unsigned threads : {1u, 2u, 7u}) {
      CountingReader reader(10000);
      std::ostringstream out, err;
      OutputChannel output(out);
      Progress progress(err, false, 0);
      const RunSummary summary = runOrdered(reader, pinned ? slowEcho : echo, output, progress, {threads, 64});
      EXPECT_EQ(out.str(), expected) << threads << (pinned ? " pinned" : "");
      EXPECT_EQ(err.str(), expectedMessages) << threads;
      EXPECT_EQ(summary.cases, 10000u);
      EXPECT_EQ(summary.status, 1);
      EXPECT_FALSE(summary.outputFailed);
    }
  }
  sched_setaffinity(0, sizeof allowed, &allowed);
}

TEST(OrderedRunner, StopsOnAFullDiskAndAClosedPipe) {
  const CaseFunction big = [](const Record&, std::string& result, std::string&) {
    result.append(1000, 'x');
    return 0;
  };
  struct Case {
    const char* what;
    int descriptor;
    std::string message;
  };
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ::close(pipeEnds[0]);
  std::signal(SIGPIPE, SIG_IGN);
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const Case cases[] = {{"full disk", full, "cannot write the results: No space left on device"},
                        {"closed pipe", pipeEnds[1], ""}};
  for (const Case& c : cases) {
    for (const unsigned threads : {1u, 4u}) {
      CountingReader reader(1000000);
      DescriptorBuffer buffer(c.descriptor);
      std::ostream out(&buffer);
      std::ostringstream err;
      OutputChannel output(out);
      Progress progress(err, false, 0);
      const RunSummary summary = runOrdered(reader, big, output, progress, {threads, 64});
      EXPECT_TRUE(summary.outputFailed) << c.what;
      EXPECT_LT(summary.cases, 1000000u) << c.what << ": the run went on after the failure";
      EXPECT_EQ(output.failureMessage(), c.message) << c.what;
    }
  }
  ::close(full);
  ::close(pipeEnds[1]);
}

TEST(DescriptorBuffer, WritesTextAroundEmptyPiecesWhoseDataIsNull) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  {
    DescriptorBuffer buffer(ends[1]);
    std::ostream out(&buffer);
    out << std::string_view{} << "a" << std::string_view{} << "b\n";  // a default view's data is null
    out.flush();
    EXPECT_TRUE(out.good());
  }
  ::close(ends[1]);
  char read[8] = {};
  EXPECT_EQ(::read(ends[0], read, sizeof read), 3);
  EXPECT_STREQ(read, "ab\n");
  ::close(ends[0]);
}

// Cases numbered 1..n of `bytes` each, failing at case `failAt` (0: never)
// as a read error does; counts how many it gave that the output had not yet
// taken (`written`, lines seen by the output).
class FaultyReader final : public RecordReader {
 public:
  FaultyReader(std::uint64_t cases, std::uint64_t failAt, std::size_t bytes, const std::atomic<std::uint64_t>& written)
      : cases_(cases), failAt_(failAt), bytes_(bytes), written_(written) {}
  std::uint64_t mostHeld() const { return mostHeld_; }

 protected:
  bool read(Record& record) override {
    if (done_ + 1 == failAt_) throw InputFailure(EIO);
    if (done_ == cases_) return false;
    record.row = ++done_;
    record.fields.assign(1, Field{"big", std::string(bytes_, 'x')});
    mostHeld_ = std::max(mostHeld_, done_ - written_.load());
    return true;
  }

 private:
  std::uint64_t cases_, failAt_;
  std::size_t bytes_;
  const std::atomic<std::uint64_t>& written_;
  std::uint64_t done_ = 0, mostHeld_ = 0;
};

// An output that counts its lines as they come.
class LineCounter final : public std::streambuf {
 public:
  std::atomic<std::uint64_t> lines{0};
  std::string text;

 protected:
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    text.append(data, static_cast<std::size_t>(size));
    lines += static_cast<std::uint64_t>(std::count(data, data + size, '\n'));
    return size;
  }
  int_type overflow(int_type c) override { return c; }
};

std::string numberedLines(std::uint64_t last) {
  std::string lines;
  for (std::uint64_t i = 1; i <= last; ++i) lines += std::to_string(i) + "\n";
  return lines;
}

TEST(OrderedRunner, AFailureEndsTheRunWithWholeRowsAndSaysWhy) {
  struct Case {
    const char* what;
    std::uint64_t readFailsAt, solveFailsAt;
    std::string failure;
  };
  const Case cases[] = {{"a read error", 5000, 0, "cannot read: Input/output error"},
                        {"memory that runs out", 0, 5000, "out of memory"}};
  for (const Case& c : cases) {
    const CaseFunction echo = [&](const Record& record, std::string& result, std::string&) {
      if (record.row == c.solveFailsAt) throw std::bad_alloc();
      result += std::to_string(record.row) + "\n";
      return 0;
    };
    for (const unsigned threads : {1u, 2u, 7u}) {
      LineCounter counter;
      std::ostream out(&counter);
      FaultyReader reader(10000, c.readFailsAt, 0, counter.lines);
      std::ostringstream err;
      OutputChannel output(out);
      Progress progress(err, false, 0);
      const RunSummary summary = runOrdered(reader, echo, output, progress, {threads, 64});
      EXPECT_EQ(summary.failure, c.failure) << c.what << ", " << threads;
      EXPECT_FALSE(summary.outputFailed) << c.what;
      // Every case read before a read error is answered; a case that
      // cannot be solved ends the run before its chunk.
      const std::uint64_t answered = counter.lines;
      if (c.readFailsAt != 0) EXPECT_EQ(answered, c.readFailsAt - 1) << threads;
      else EXPECT_LT(answered, c.solveFailsAt) << threads;
      EXPECT_EQ(counter.text, numberedLines(answered)) << c.what << ", " << threads;
    }
  }
}

TEST(OrderedRunner, HoldsBoundedBytesWhateverTheRowsAndThreads) {
  constexpr std::size_t rowBytes = 100'000, budget = 4 << 20;
  const CaseFunction echo = [](const Record& record, std::string& result, std::string&) {
    result += std::to_string(record.row) + "\n";
    return 0;
  };
  for (const unsigned threads : {1u, 2u, 7u, 64u}) {
    LineCounter counter;
    std::ostream out(&counter);
    FaultyReader reader(600, 0, rowBytes, counter.lines);
    std::ostringstream err;
    OutputChannel output(out);
    Progress progress(err, false, 0);
    RunSettings settings{threads, 64};
    settings.chunkBytes = budget;
    const RunSummary summary = runOrdered(reader, echo, output, progress, settings);
    EXPECT_EQ(summary.cases, 600u);
    // The budget, a chunk's share over it, and the case being read.
    EXPECT_LE(reader.mostHeld() * rowBytes, budget + budget / 4 + 2 * rowBytes) << threads;
  }
}

TEST(Progress, LineShowsCasesRateAndTimeLeft) {
  EXPECT_EQ(progressLine(500, 2.0, 0, 0), "500 cases, 250/s");
  EXPECT_EQ(progressLine(500, 2.0, 250, 1000),
            "[######                  ] 500 cases, 250/s, 6 s left");
}

}  // namespace
}  // namespace batchio
