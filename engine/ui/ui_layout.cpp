/*
 * Flattens the active objects under the enabled canvases into one list of nodes, and finds the
 * node a touch reaches. layout_ui() gathers and sorts the canvases; Builder then walks each tree,
 * handing down the parent's unscaled rect and an Affine, and stores the resulting pixel rect in
 * the node. List order is drawing order, so hit_test() reads the list backwards to meet the
 * top-most element first, then climbs the parent indices to look for a control.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clear_of_corners.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace fd {
namespace {

// Canvas units of an element's coordinate frame to window pixels: p -> p * s + t.
struct Affine {
  float sx = 1, sy = 1, tx = 0, ty = 0;
  // A negative scale swaps the edges, so they are put back in order: with sx -1 and tx 100, a rect
  // from x 10 to 30 becomes one from 70 to 90, width 20.
  RectF apply(const RectF& r) const {
    float x0 = r.x * sx + tx, x1 = r.right() * sx + tx;
    float y0 = r.y * sy + ty, y1 = r.bottom() * sy + ty;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
  }
};

template <class T>
T* enabled(const SceneObject& o) {
  T* c = o.get<T>();
  return c && c->enabled() ? c : nullptr;
}

class Builder {
 public:
  explicit Builder(UiLayout& out) : out_(out) {}

  void canvas(SceneObject& o, float scale, int width, int height) {
    RectF local = canvas_rect(width, height);
    add(o, -1, local, Affine{scale, scale, 0, 0});
  }

 private:
  void add(SceneObject& o, int parent, const RectF& local, const Affine& m) {
    UiNode n;
    n.object = &o;
    n.parent = parent;
    n.rect = m.apply(local);
    n.sx = std::abs(m.sx);
    n.sy = std::abs(m.sy);
    if (parent >= 0) {
      // This reference must not be used after the push_back below, which may move the nodes.
      const UiNode& p = out_.nodes[size_t(parent)];
      n.alpha = p.alpha;
      n.interactable = p.interactable;
      n.blocks = p.blocks;
    }
    if (auto* g = enabled<CanvasGroup>(o)) {
      n.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      n.interactable = n.interactable && g->interactable;
      n.blocks = n.blocks && g->blocks_raycasts;
    }
    n.image = enabled<Image>(o);
    n.label = enabled<Label>(o);
    n.button = enabled<Button>(o);
    n.slider = enabled<Slider>(o);
    // Sets the anchors of the slider's fill and handle, so it has to run before the loop below
    // lays out the children.
    if (n.slider) n.slider->apply_value();
    // Children are given an index and not a pointer, because each node they append may move the
    // list.
    int index = int(out_.nodes.size());
    out_.nodes.push_back(n);

    for (ObjectId cid : o.children()) {
      SceneObject* c = o.world().get(cid);
      // A nested canvas is laid out as a canvas of its own.
      if (!c || !c->active_in_hierarchy() || c->destroy_pending() || c->get<Canvas>()) continue;
      child(*c, index, local, m);
    }
  }

  void child(SceneObject& c, int parent, const RectF& parent_local, const Affine& m) {
    const UiRect* r = c.get<UiRect>();
    RectF local = r ? layout_rect(parent_local, *r) : parent_local;
    if (r) keep_clear_of_corners(c, *r, parent_local, local);
    // The object's scale and the rect's shrink or grow the element (and its subtree) about its pivot.
    float px = local.x + local.w * (r ? r->pivot.x : 0.5f);
    float py = local.y + local.h * (r ? r->pivot.y : 0.5f);
    Vec3 s = c.local_scale();
    // The fit scale is used up here and reset before add() goes on to the children. They inherit
    // it through the Affine already; a child without a UiRect never resets it and would otherwise
    // apply it a second time.
    s.x *= fit_scale_;
    s.y *= fit_scale_;
    fit_scale_ = 1;
    if (r) {
      s.x *= r->scale.x;
      s.y *= r->scale.y;
    }
    // Scales about the pivot, which must stay where it was on screen. With m.sx 2, m.tx 0, px 50
    // and s.x 0.5, the new transform is x * 1 + 50, and the pivot still lands on pixel 100, as 50
    // * 2 did.
    Affine cm{m.sx * s.x, m.sy * s.y, m.sx * px * (1 - s.x) + m.tx, m.sy * py * (1 - s.y) + m.ty};
    add(c, parent, local, cm);
  }

  // Moves (and shrinks, through the returned scale) a card out of its parent's corner boxes.
  void keep_clear_of_corners(const SceneObject& c, const UiRect& r, const RectF& parent_local, RectF& local) {
    fit_scale_ = 1;
    const SceneObject* parent = c.parent();
    const ClearOfCorners* corners = parent ? enabled<ClearOfCorners>(*parent) : nullptr;
    // Only an element whose anchors coincide on both axes is moved; a stretched one keeps its
    // place.
    if (!corners || r.anchor_min.x != r.anchor_max.x || r.anchor_min.y != r.anchor_max.y) return;
    std::vector<RectF> boxes{
        {parent_local.x, parent_local.y, corners->top_left.x, corners->top_left.y},
        {parent_local.right() - corners->top_right.x, parent_local.y, corners->top_right.x, corners->top_right.y}};
    for (ObjectRef ref : corners->keep_off) {
      const SceneObject* other = c.world().get(ref.id);
      const UiRect* other_rect = other ? other->get<UiRect>() : nullptr;
      // An object listed in keep_off must not avoid itself, and an inactive one takes up no room.
      // For the others the plain layout box counts, without their own scale or any shift they get
      // from this same step.
      if (other == &c || !other_rect || !other->active_in_hierarchy()) continue;
      boxes.push_back(layout_rect(parent_local, *other_rect));
    }
    // The shift goes into the local rect at once, while the shrink waits in fit_scale_ for child()
    // to apply about the pivot.
    CornerFit fit = fit_clear_of(local, r.pivot.x, r.pivot.y, parent_local, boxes, corners->gap);
    local.x += fit.dx;
    local.y += fit.dy;
    fit_scale_ = fit.scale;
  }

  UiLayout& out_;
  float fit_scale_ = 1;
};

}  // namespace

// Alpha plays no part, so a fully transparent image with raycast_target set still takes touches.
bool UiNode::touch_target() const {
  return blocks && ((image && image->raycast_target) || (label && label->raycast_target));
}

int UiLayout::find(ObjectId id) const {
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].object->id() == id) return int(i);
  }
  return -1;
}

UiLayout layout_ui(const World& world, int width, int height) {
  UiLayout layout;
  layout.width = width;
  layout.height = height;
  struct Entry {
    int sort;
    SceneObject* object;
  };
  std::vector<Entry> canvases;
  world.walk([&](SceneObject& o) {
    if (o.destroy_pending() || !o.active_in_hierarchy()) return true;
    // Nested canvases are collected here as well, which is why Builder can leave them out of their
    // parent's tree.
    if (auto* c = o.get<Canvas>(); c && c->enabled()) canvases.push_back({c->sort_order, &o});
    return true;
  });
  // Stable: canvases of equal sort order keep their scene order.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) { return a.sort < b.sort; });
  Builder builder(layout);
  float scale = canvas_scale(width, height);
  for (const Entry& e : canvases) builder.canvas(*e.object, scale, width, height);
  return layout;
}

UiHit hit_test(const UiLayout& layout, float x, float y) {
  UiHit hit;
  for (int i = int(layout.nodes.size()) - 1; i >= 0; --i) {
    const UiNode& n = layout.nodes[size_t(i)];
    if (!n.touch_target() || !n.rect.contains(x, y)) continue;
    hit.target = n.object->id();
    hit.target_node = i;
    // The nearest enabled control at or above takes it, if it may act.
    for (int c = i; c >= 0; c = layout.nodes[size_t(c)].parent) {
      const UiNode& cn = layout.nodes[size_t(c)];
      if (!cn.button && !cn.slider) continue;
      // On a node with both controls the button's own flag decides.
      bool may = cn.interactable && (cn.button ? cn.button->interactable : cn.slider->interactable);
      if (may) {
        hit.control = cn.object->id();
        hit.control_node = c;
      }
      // The search ends at the nearest control even when it may not act. A disabled button inside
      // a slider therefore does not pass its touch up to the slider.
      break;
    }
    break;
  }
  return hit;
}

}  // namespace fd
