// Links through fake desktop handlers: PATH points at a folder of scripts that write down the
// arguments they were given.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/app_state.h"
#include "engine/services/link_opener.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

class LinkOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fd_links_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const char* path = getenv("PATH");
    old_path_ = path ? path : "";
    setenv("PATH", dir_.c_str(), 1);  // only the fakes: a real xdg-open must never run here
    links_.set_handler([this](const std::string& url) { return desktop_.open(url); });
    links_.set_log([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    desktop_.wait_for_handlers();
    setenv("PATH", old_path_.c_str(), 1);
    fs::remove_all(dir_);
  }

  // A fake program that writes its argument count and arguments, one per line, to NAME.args.
  void fake(const std::string& name, const std::string& prints = "") {
    fs::path script = fs::path(dir_) / name;
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << dir_ << "/" << name << ".args'\n"
                          << (prints.empty() ? "" : "printf '%s\\n' '" + prints + "'\n");
    chmod(script.c_str(), 0755);
  }
  // What the fake was given, after every handler has exited; empty if it never ran.
  std::string args_of(const std::string& name) {
    desktop_.wait_for_handlers();
    std::ifstream in(fs::path(dir_) / (name + ".args"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string dir_, old_path_;
  LinkOpener desktop_;
  Links links_;
  std::vector<std::string> log_;
};

TEST_F(LinkOpenerTest, AnHttpsLinkReachesTheHandlerAsExactlyOneArgumentWhateverItHolds) {
  fake("xdg-open");
  // No spaces (refused): ${IFS} stands in for them, as an attacker would write it.
  const std::string url =
      "https://example.com/a;b&&c|d$(touch${IFS}" + dir_ + "/pwned)`touch${IFS}" + dir_ + "/pwned2`'\"<>*";
  EXPECT_EQ(links_.open(url), LinkOutcome::Opened);
  EXPECT_EQ(args_of("xdg-open"), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(fs::path(dir_) / "pwned"));
  EXPECT_FALSE(fs::exists(fs::path(dir_) / "pwned2"));
  EXPECT_TRUE(links_.asked_for(url));
  EXPECT_TRUE(log_.empty()) << log_[0];
}

TEST_F(LinkOpenerTest, AMarketLinkOpensOnlyWhereItsSchemeHasAHandler) {
  fake("xdg-open");
  fake("xdg-mime");  // prints nothing: no handler registered
  const std::string url = "market://details?id=com.example.familydays";
  EXPECT_EQ(links_.open(url), LinkOutcome::Logged);
  EXPECT_EQ(args_of("xdg-mime"), "3\nquery\ndefault\nx-scheme-handler/market\n");
  EXPECT_EQ(args_of("xdg-open"), "");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "Link not opened (no handler): " + url);
  EXPECT_TRUE(links_.asked_for(url));  // the game asked; the console sees it

  fake("xdg-mime", "store.desktop");
  EXPECT_EQ(links_.open(url), LinkOutcome::Opened);
  EXPECT_EQ(args_of("xdg-open"), "1\n" + url + "\n");
}

TEST_F(LinkOpenerTest, RefusedLinksStartNothingAndAreLoggedOnOneLine) {
  fake("xdg-open");
  for (const char* url : {"http://example.com", "javascript:alert(1)", "file:///etc/passwd", "https://x y",
                          "https://example.com\n--help", " https://example.com", "https://example.com "}) {
    EXPECT_EQ(links_.open(url), LinkOutcome::Refused) << url;
    EXPECT_FALSE(links_.asked_for(url)) << url;
  }
  EXPECT_EQ(args_of("xdg-open"), "");
  ASSERT_EQ(log_.size(), 7u);
  EXPECT_EQ(log_[4], "Link refused (the link has a control character): https://example.com\\x0a--help");
  EXPECT_EQ(links_.requests().size(), 7u);
  links_.clear();
  EXPECT_TRUE(links_.requests().empty());
}

TEST_F(LinkOpenerTest, WithoutXdgOpenTheLinkIsLogged) {
  const std::string url = "https://example.com";
  EXPECT_EQ(links_.open(url), LinkOutcome::Logged);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "Link not opened (no handler): " + url);
  EXPECT_TRUE(links_.asked_for(url));
}

TEST_F(LinkOpenerTest, HeadlessRunsAndTestsRecordAndLogWithoutStartingAnything) {
  fake("xdg-open");
  AppState app;  // a fresh app state does not open links until the app says it runs on a desktop
  app.links().set_log([this](const std::string& line) { log_.push_back(line); });
  app.open_link("https://example.com/rate");
  links_.set_handler({});
  links_.open("market://details?id=x");
  EXPECT_EQ(args_of("xdg-open"), "");
  EXPECT_TRUE(app.links().asked_for("https://example.com/rate"));
  EXPECT_FALSE(app.links().asked_for("https://example.com/other"));
  EXPECT_EQ(log_, (std::vector<std::string>{"Link not opened (headless): https://example.com/rate",
                                            "Link not opened (headless): market://details?id=x"}));
}

}  // namespace
}  // namespace fd
