// How the local ad network puts its advertisements on screen: one canvas kept across scenes, above
// every canvas of the game, with an object per banner view (active while the view is shown and
// filled) and one page while a full-screen advertisement is presented.
#include <cmath>

#include "engine/services/ad_creative.h"
#include "engine/services/ad_page.h"
#include "engine/services/local_ad_network.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"

namespace fd {
namespace {

constexpr float kCloseSize = 110;  // canvas units
constexpr float kCloseMargin = 24;

// Both anchors and the pivot share one point on the parent's edge, so size is the full size and
// right_anchor picks the side: 0 for left, 1 for right.
UiRect& corner_rect(SceneObject& o, float right_anchor, float w, float h) {
  auto& r = o.add<UiRect>();
  r.anchor_min = r.anchor_max = r.pivot = {right_anchor, 0, 0};
  r.size = {w, h, 0};
  return r;
}

Label& add_label(SceneObject& o, std::string text, float size) {
  auto& l = o.add<Label>();
  l.text = std::move(text);
  l.font_size = size;
  l.align = "centre";
  l.valign = "middle";
  l.raycast_target = false;
  return l;
}

// A press on the picture opens the advertised app's page.
AdCreative& make_pressable(SceneObject& picture) {
  auto& creative = picture.add<AdCreative>();
  picture.add<Button>().on_click.push_back(UiBinding{picture.id(), "AdCreative", "Open", ""});
  return creative;
}

}  // namespace

void AdCreative::Open() {
  if (!link.empty()) world().app().open_link(link);
}

void AdPage::Close() {
  // Goes through close_presented() so that a press on the button obeys the countdown rule too.
  if (auto* network = world().system<LocalAdNetwork>()) network->close_presented();
}

SceneObject& LocalAdNetwork::canvas() {
  // Looked up by id on each call, so a canvas that no longer exists is made again.
  if (SceneObject* c = world_.get(canvas_)) return *c;
  SceneObject& c = world_.create_object("AdNetwork");
  world_.keep_across_scenes(c.id());
  c.add<Canvas>().sort_order = kCanvasOrder;
  canvas_ = c.id();
  return c;
}

SceneObject* LocalAdNetwork::view_object(uint32_t id) const {
  for (const auto& [key, object] : objects_) {
    if (key == id) return world_.get(object);
  }
  return nullptr;
}

void LocalAdNetwork::drop_object(uint32_t id) {
  for (auto it = objects_.begin(); it != objects_.end(); ++it) {
    if (it->first != id) continue;
    world_.destroy(it->second);
    objects_.erase(it);
    return;
  }
}

void LocalAdNetwork::draw_banner(const BannerState& b) {
  SceneObject* o = view_object(b.view.id);
  if (!o) {
    o = &world_.create_object("Banner" + std::to_string(b.view.id), canvas().id());
    float right = b.corner == AdCorner::TopRight ? 1.0f : 0.0f;
    corner_rect(*o, right, float(b.size.width) * kUnitsPerDp, float(b.size.height) * kUnitsPerDp);
    o->add<Image>();
    make_pressable(*o);
    objects_.emplace_back(b.view.id, o->id());
  }
  // Made above with both; a banner whose picture was taken off keeps what it has.
  if (auto* image = o->get<Image>()) image->sprite.name = b.creative;
  if (auto* creative = o->get<AdCreative>()) creative->link = ad_store_link(b.creative);
  o->set_active(b.on_screen());
}

void LocalAdNetwork::draw_page() {
  const FullScreen* f = find(presented_);
  if (!f) return;
  SceneObject* page = view_object(presented_.id);
  if (!page) {
    page = &world_.create_object(f->state.app_open ? "AppOpen" : "Interstitial", canvas().id());
    page->add<UiRect>().fill_parent();
    page->add<Image>().color = Color::black();  // takes every touch meant for the game beneath
    page->add<AdPage>();
    SceneObject& picture = world_.create_object("Creative", page->id());
    picture.add<UiRect>().fill_parent();
    auto& image = picture.add<Image>();
    image.sprite.name = f->state.creative;
    image.preserve_aspect = true;
    make_pressable(picture).link = ad_store_link(f->state.creative);

    SceneObject& close = world_.create_object("Close", page->id());
    corner_rect(close, 1, kCloseSize, kCloseSize).position = {-kCloseMargin, kCloseMargin, 0};
    auto& disc = close.add<Image>();
    disc.sprite.name = "builtin:circle";
    disc.color = {0.15f, 0.15f, 0.15f, 0.85f};
    close.add<Button>().on_click.push_back(UiBinding{page->id(), "AdPage", "Close", ""});
    SceneObject& cross = world_.create_object("X", close.id());
    cross.add<UiRect>().fill_parent();
    add_label(cross, "X", 56);
    objects_.emplace_back(presented_.id, page->id());
    if (f->state.app_open) {
      // The seconds left, on a disc in the close button's place: a tap there before the button comes
      // lands on the disc, which takes it and does nothing (the picture beneath would open a page).
      SceneObject& count = world_.create_object("Countdown", page->id());
      corner_rect(count, 1, kCloseSize, kCloseSize).position = {-kCloseMargin, kCloseMargin, 0};
      auto& ring = count.add<Image>();
      ring.sprite.name = "builtin:circle";
      ring.color = {0.15f, 0.15f, 0.15f, 0.6f};
      SceneObject& seconds = world_.create_object("Seconds", count.id());
      seconds.add<UiRect>().fill_parent();
      add_label(seconds, "", 48);
    }
  }
  if (!f->state.app_open) return;
  double left = options_.close_countdown - (world_.time().unscaled_time - presented_at_);
  SceneObject* close = page->find_child("Close");
  SceneObject* count = page->find_child("Countdown");
  if (close) close->set_active(left <= 0);
  if (count) {
    count->set_active(left > 0);
    SceneObject* seconds = count->find_child("Seconds");
    Label* text = seconds ? seconds->get<Label>() : nullptr;
    if (left > 0 && text) text->text = std::to_string(int(std::ceil(left)));
  }
}

}  // namespace fd
