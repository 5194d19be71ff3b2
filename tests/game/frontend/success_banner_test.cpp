// The promotional banner: the next app's picture at each showing, and its store page on a press.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/store/memory_store.h"
#include "app/all_types.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/frontend/success_banner.h"

namespace fd {
namespace {

// Builds a banner by hand in a bare world, then checks the picture it chose and the link request a
// press leaves behind. The turn passes from one banner to the next through the static BannerNo, so
// SetUp resets it; otherwise the result would depend on which test ran before. Requests add up in
// the application over a test.
class Banner : public ::testing::Test {
 protected:
  void SetUp() override {
    register_all_types(types_);
    world_ = std::make_unique<World>(types_, test::with_memory_store());
    SuccessBanner::BannerNo = 0;  // as at the start of the application
  }
  // A success panel's banner as a new play scene brings it, after its first frame.
  SuccessBanner& show(std::vector<std::string> urls = {"com.familydays.puppycare", "com.familydays.littlechefs",
                                                       "com.familydays.busride"}) {
    SceneObject& o = world_->create_object("PromoBanner");
    Image& image = o.add<Image>();
    SuccessBanner& banner = o.add<SuccessBanner>();
    banner.BannerImage = image.id();
    // Pictures and urls pair up by index. Both must be filled in before the frame below, in which
    // the banner picks its picture.
    banner.BannerSprites = {{"promo_puppycare"}, {"promo_littlechefs"}, {"promo_busride"}};
    banner.Bannerurl = std::move(urls);
    world_->frame(1.0f / 60);
    return banner;
  }
  static std::string picture(const SuccessBanner& b) {
    const Image* image = b.object().get<Image>();
    if (!image) throw std::logic_error("the banner has no picture");
    return image->sprite.name;
  }
  const std::vector<LinkRequest>& links() const { return world_->app().links().requests(); }

  // Declared before world_ so that it is destroyed after the world built on it.
  TypeRegistry types_;
  std::unique_ptr<World> world_;
};

TEST_F(Banner, FourSuccessesShowTheThreeAppsInTurnAndAPressOpensThePageOfTheOneOnScreen) {
  const char* pictures[] = {"promo_puppycare", "promo_littlechefs", "promo_busride", "promo_puppycare"};
  const char* apps[] = {"puppycare", "littlechefs", "busride", "puppycare"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    SuccessBanner& banner = show();
    EXPECT_EQ(picture(banner), pictures[i]);
    banner.BannerLink();
    // One press adds one request; stopping here also keeps back() off an empty list.
    ASSERT_EQ(links().size(), size_t(i + 1));
    EXPECT_EQ(links().back().url,
              std::string("market://details?id=com.familydays.") + apps[i] + "&referrer=utm_source=hollyhock");
    EXPECT_NE(links().back().outcome, LinkOutcome::Refused);
    world_->destroy(banner.object().id());
  }
}

TEST_F(Banner, APackageIdThatIsNotAPlainNameOpensNothing) {
  // A good id first, or a promo_link that returned nothing for every input would pass the loop.
  EXPECT_EQ(promo_link("com.familydays.busride"), "market://details?id=com.familydays.busride&referrer=utm_source=hollyhock");
  for (const char* bad : {"", "com.x&id=evil", "com x", "https://elsewhere", "com.x\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(promo_link(bad), "");
  }
  SuccessBanner& banner = show({"com.familydays.puppy care"});
  EXPECT_EQ(picture(banner), "promo_puppycare");  // the picture still shows
  banner.BannerLink();
  // The first banner moved the turn on to index 1, which a list of one url does not have.
  SuccessBanner& short_list = show({"com.familydays.puppycare"});  // no id for the second picture
  short_list.BannerLink();
  EXPECT_TRUE(links().empty());
}

}  // namespace
}  // namespace fd
