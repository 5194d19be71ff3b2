// The selection screen's coin balance (how the label writes a balance, the developer keys) and the
// screen while Play loads the next scene. Buying, stepping and selecting on the shipped screen are
// played through the console (tests/game_scripts/pass_select_*.fds).
#include <gtest/gtest.h>

#include <climits>

#include "tests/engine/store/memory_store.h"
#include "app/all_types.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/label.h"
#include "game/core/stored_keys.h"
#include "game/player/in_app_purchase.h"
#include "game/player/money_management.h"

namespace fd {
namespace {

TEST(BalanceText, PlainUpToFiftyAndGroupedByThreesAbove) {
  struct Case {
    int32_t balance;
    const char* comma;
    const char* dot;
  };
  const Case cases[] = {
      {0, "0", "0"},
      {50, "50", "50"},
      {51, "51", "51"},
      {999, "999", "999"},
      {1500, "1,500", "1.500"},
      {1234567, "1,234,567", "1.234.567"},
      {INT32_MAX, "2,147,483,647", "2.147.483.647"},
      {-1234567, "-1234567", "-1234567"},  // at or below 50: never grouped
      {INT32_MIN, "-2147483648", "-2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    EXPECT_EQ(balance_text(c.balance, ","), c.comma);
    EXPECT_EQ(balance_text(c.balance, "."), c.dot);
  }
  EXPECT_EQ(balance_text(1234567, "\u202f"), "1\u202f234\u202f567");  // a separator of several bytes
}

TEST(BalanceText, ALocaleSeparatorTheFontCannotDrawIsReplaced) {
  struct Case {
    char32_t sep;
    const char* shown;
  };
  const Case cases[] = {
      {U',', ","},
      {U'.', "."},
      {U'\'', "'"},
      {0x00A0, "\u00a0"},  // no-break space: in the font
      {0x2019, "\u2019"},  // right single quote (Swiss): in the font
      {0x202F, "\u00a0"},  // French narrow no-break space: not in the font, still a space
      {0x2009, "\u00a0"},  // thin space
      {0x066C, ","},       // Arabic thousands separator: not in the font
      {U'\0', ","},        // a locale without grouping
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(uint32_t(c.sep));
    EXPECT_EQ(drawable_group_separator(c.sep), c.shown);
  }
}

class CoinBalance : public ::testing::Test {
 protected:
  void SetUp() override {
    register_all_types(types_);
    world_ = std::make_unique<World>(types_, test::with_memory_store());
    SceneObject& text = world_->create_object("Balance");
    label_ = &text.add<Label>();
    money_ = &world_->create_object("Money").add<MoneyManagement>();
    money_->totalMoneyText = label_->id();
    money_->totalMoneyKey = "Wallet";
  }
  void frame() { world_->frame(1.0f / 60); }
  void press(const char* key) {
    world_->input().set_key(key, true);
    frame();
    world_->input().set_key(key, false);
    frame();
  }
  Store& store() { return world_->store(); }

  TypeRegistry types_;
  std::unique_ptr<World> world_;
  Label* label_ = nullptr;
  MoneyManagement* money_ = nullptr;
};

TEST_F(CoinBalance, LoadsOnceAndStoresEachChangeUnderItsKey) {
  ASSERT_TRUE(store().set(keys::GameScore, 40));
  frame();
  EXPECT_EQ(money_->GetMoney(), 40);
  EXPECT_EQ(label_->text, "40");
  money_->SetMoney(-60);  // charges may go below zero
  EXPECT_EQ(store().get(keys::GameScore), -20);
  EXPECT_EQ(label_->text, "-20");
  money_->ChangeMoney(5);
  EXPECT_EQ(store().get("Wallet"), -15);
  EXPECT_EQ(store().get(keys::GameScore), -20);  // ChangeMoney leaves GameScore alone
  ASSERT_TRUE(store().set(keys::GameScore, 999));
  frame();
  EXPECT_EQ(money_->GetMoney(), -15);  // not reloaded while the scene runs
}

TEST_F(CoinBalance, CoinsStopAtTheLargestBalanceInsteadOfWrappingRound) {
  ASSERT_TRUE(store().set(keys::GameScore, INT32_MAX - 10));
  frame();
  money_->SetMoney(100);
  EXPECT_EQ(money_->GetMoney(), INT32_MAX);
  EXPECT_EQ(store().get(keys::GameScore), INT32_MAX);
}

TEST_F(CoinBalance, DeveloperKeysActOnlyInDeveloperMode) {
  ASSERT_TRUE(store().set("Wallet", 7));
  ASSERT_TRUE(store().set(keys::SavedLevel, 5));
  frame();
  press("E");
  press("H");
  EXPECT_EQ(store().get("Wallet"), 7);
  EXPECT_EQ(store().get(keys::SavedLevel), 5);

  world_->app().set_dev_keys(true);
  press("E");
  EXPECT_EQ(store().get("Wallet"), 1000007);
  EXPECT_EQ(money_->GetMoney(), 0);  // the balance on screen is not touched
  EXPECT_EQ(label_->text, "0");
  press("H");
  EXPECT_EQ(store().get("Wallet"), 0);
  EXPECT_EQ(store().get(keys::SavedLevel), 0);
}

// Scenes that take as many frames to load as the test says, or fail.
class SlowSource : public SceneSource {
 public:
  int frames_to_load = 1000;
  bool fail = false;
  std::unique_ptr<SceneBuild> begin(World&, std::string_view) override {
    return std::make_unique<Build>(frames_to_load, fail);
  }

 private:
  class Build : public SceneBuild {
   public:
    Build(int frames, bool fail) : left_(frames), status_(fail ? Status::error("no such scene") : Status::ok()) {}
    bool advance() override { return !status_ || --left_ <= 0; }
    float progress() const override { return 0; }
    const Status& status() const override { return status_; }
    Status instantiate(World&) override { return Status::ok(); }

   private:
    int left_;
    Status status_;
  };
};

class SelectionWhileLeaving : public ::testing::Test {
 protected:
  void SetUp() override {
    register_all_types(types_);
    world_ = std::make_unique<World>(types_, test::with_memory_store());
    world_->set_scene_source(&source_);
    InAppPurchase::ID = 0;
    screen_ = &world_->create_object("Selection").add<InAppPurchase>();
    for (const char* name : {"Father", "Mother", "Son"}) {
      SceneObject& model = world_->create_object(name);
      model.set_tag("Player");
      model.set_active(false);
      screen_->vehicles.push_back(model.id());
    }
    screen_->Values = {0, 10, 10};
    screen_->levelName = "LevelSlector";
    world_->create_object("Money").add<MoneyManagement>();
    ASSERT_TRUE(world_->store().set(keys::GameScore, 100));
    world_->frame(1.0f / 60);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(1.0f / 60);
  }

  SlowSource source_;
  TypeRegistry types_;
  std::unique_ptr<World> world_;
  InAppPurchase* screen_ = nullptr;
};

TEST_F(SelectionWhileLeaving, StepsBuyingAndTheBackKeyWaitWhilePlayLoads) {
  screen_->SelectCar();  // the father, owned since the first opening
  screen_->NextCar();    // a locked entry must not become the one played
  screen_->BuyCar();
  world_->input().set_key("Escape", true);
  frames(2);
  EXPECT_EQ(InAppPurchase::ID, 0);
  EXPECT_FALSE(screen_->owned(1));
  EXPECT_EQ(world_->scene_name(), "");  // neither the menu nor a second load replaced the first
}

TEST_F(SelectionWhileLeaving, AFailedLoadLeavesTheScreenWorking) {
  source_.fail = true;
  screen_->SelectCar();
  frames(2);
  screen_->NextCar();
  EXPECT_EQ(InAppPurchase::ID, 1);
}

}  // namespace
}  // namespace fd
