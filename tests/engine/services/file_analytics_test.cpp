/*
 * Logs events through FileAnalytics into a temporary folder made anew for each test, then compares
 * two records of them: the list kept in memory and the lines in the file. Problems arrive through
 * a report callback that the fixture collects, so tests can count them as well as read them. The
 * cases cover appending across two instances, the bound on the list, a path that can't be written,
 * and refused names.
 */
#include "engine/services/file_analytics.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fd {
namespace {

class FileAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fd_analytics_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  FileAnalyticsOptions options(const std::filesystem::path& path) {
    FileAnalyticsOptions o;
    o.path = path.string();
    // The callback captures the fixture, so an instance made with these options must not report
    // after the fixture is gone.
    o.report = [this](const std::string& line) { reports_.push_back(line); };
    return o;
  }
  static std::string text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  DependencyStatus check(FileAnalytics& a) {
    // Starts as a failure, so a check that never answers can't pass for an available service.
    DependencyStatus got = DependencyStatus::UnavailableInvalid;
    a.check_and_fix_dependencies([&](DependencyStatus s) { got = s; });
    // The callback writes to a local variable, so the wait must come before got is read and before
    // this function returns.
    a.wait_for_check();
    return got;
  }

  std::filesystem::path folder_;
  std::vector<std::string> reports_;
};

TEST_F(FileAnalyticsTest, EventsAreAppendedAsTimeAndNameLinesInAFolderMadeByTheCheck) {
  std::filesystem::path path = folder_ / "data" / "analytics.log";
  {
    // This instance is destroyed before the next one opens the same path, so finding both lines
    // later proves that the second appended rather than truncated.
    FileAnalytics a(options(path));
    EXPECT_EQ(check(a), DependencyStatus::Available);
    a.log_event("level_up0");
  }
  FileAnalytics again(options(path));
  // data() gives a character pointer that can be joined to a std::string, making "level_up12";
  // this needs the name to end in a null character.
  again.log_event(again.level_up_event_name().data() + std::string("12"));
  std::string lines = text(path);
  EXPECT_TRUE(std::regex_match(lines, std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ level_up0\n"
                                                 "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ level_up12\n")))
      << lines;
  // The list holds only this instance's own events; earlier lines in the file are not read back
  // into it.
  EXPECT_EQ(again.events(), std::vector<std::string>{"level_up12"});
  EXPECT_TRUE(reports_.empty());
}

// The list read back keeps the newest events within its bound; the file keeps every one.
TEST_F(FileAnalyticsTest, ALongSessionKeepsABoundedListOfTheNewestEventsAndTheFileKeepsAll) {
  std::filesystem::path path = folder_ / "analytics.log";
  FileAnalytics a(options(path));
  const size_t logged = FileAnalytics::kKeptEvents * 3 + 5;
  for (size_t i = 0; i < logged; ++i) a.log_event("level_up" + std::to_string(i));
  EXPECT_LE(a.events().size(), FileAnalytics::kKeptEvents);
  // The lower bound lets old events be dropped in blocks. With a bound of 100, say, 305 events
  // would be logged and 50 to 100 of them kept.
  EXPECT_GE(a.events().size(), FileAnalytics::kKeptEvents / 2);
  EXPECT_EQ(a.events().back(), "level_up" + std::to_string(logged - 1));
  std::string lines = text(path);
  EXPECT_EQ(size_t(std::count(lines.begin(), lines.end(), '\n')), logged);
  EXPECT_NE(lines.find(" level_up0\n"), std::string::npos);
}

TEST_F(FileAnalyticsTest, AFileThatCannotBeWrittenFailsTheCheckAndEventsAreStillKept) {
  // A regular file stands where the log's parent folder should be, so the folder can't be made
  // whatever the user's permissions.
  std::ofstream(folder_ / "file") << "not a folder";
  FileAnalytics a(options(folder_ / "file" / "analytics.log"));
  EXPECT_NE(check(a), DependencyStatus::Available);
  a.log_event("level_up3");
  a.log_event("level_up4");
  EXPECT_EQ(a.events(), (std::vector<std::string>{"level_up3", "level_up4"}));
  ASSERT_EQ(reports_.size(), 1u);  // once, not for every event
  EXPECT_NE(reports_[0].find("cannot write analytics events to " + (folder_ / "file" / "analytics.log").string()),
            std::string::npos);
}

TEST_F(FileAnalyticsTest, NamesTheServiceWouldRefuseAreReportedAndNotLogged) {
  FileAnalytics a(options(folder_ / "analytics.log"));
  // One fault per name: empty, a leading digit, a space, a line break that would split the log
  // line, and 41 characters.
  for (const char* name : {"", "3rd_level", "level up", "level_up\n9", "a_name_that_is_longer_than_forty_letters_"}) {
    a.log_event(name);
  }
  EXPECT_TRUE(a.events().empty());
  EXPECT_EQ(reports_.size(), 5u);
  // The log file doesn't exist even after construction and five refused events.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "analytics.log"));
}

}  // namespace
}  // namespace fd
