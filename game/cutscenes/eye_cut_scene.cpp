#include "game/cutscenes/eye_cut_scene.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace fd {

namespace {
constexpr float kLidSpeed = 0.6f;  // fill per second
constexpr float kClosedHold = 1.0f;  // seconds with the eyes closed before and after the statement
}  // namespace

void EyeCutScene::on_create() {
  if (Fill_Images.empty() || Fill_Images[0].is_null()) {
    report_problem("Fill_Images has no first eyelid; the eyes close and open at once");
  }
}

void EyeCutScene::on_enable() {
  // Every activation of the object starts a whole blink from open eyes.
  if (Label* text = get(SceneText)) text->object().set_active(false);
  fillUp = true;
  FillDown = false;
  for (Ref<Image> lid : Fill_Images) {
    if (Image* image = get(lid)) image->fill_amount = 0;
  }
}

float EyeCutScene::lid0() const {
  const Image* image = Fill_Images.empty() ? nullptr : get(Fill_Images[0]);
  if (image) return image->fill_amount;
  // Without the eyelid that decides, closing and opening take no time, so the statement still shows
  // and the object still hides itself at the end.
  return fillUp ? 1.0f : 0.0f;
}

void EyeCutScene::move_lids(float by) {
  for (Ref<Image> lid : Fill_Images) {
    if (Image* image = get(lid)) image->fill_amount = std::clamp(image->fill_amount + by, 0.0f, 1.0f);
  }
}

void EyeCutScene::update() {
  const float dt = world().time().delta;
  if (fillUp) {
    if (lid0() < 1) move_lids(kLidSpeed * dt);
    else start_routine(EyeBlinkText());
  }
  if (FillDown) {
    if (lid0() > 0) {
      move_lids(-kLidSpeed * dt);
    } else {
      FillDown = false;
      object().set_active(false);
    }
  }
}

Routine EyeCutScene::EyeBlinkText() {
  fillUp = false;
  co_await wait(kClosedHold);
  if (Label* text = get(SceneText)) {
    text->object().set_active(true);
    text->text = Statement;
  }
  co_await wait(TextTime);
  if (Label* text = get(SceneText)) text->object().set_active(false);
  co_await wait(kClosedHold);
  FillDown = true;
}

void EyeCutScene::describe(TypeBuilder<EyeCutScene>& t) {
  t.field("GM", &EyeCutScene::GM).field("Fill_Images", &EyeCutScene::Fill_Images);
  t.field("SceneText", &EyeCutScene::SceneText).field("TextTime", &EyeCutScene::TextTime);
  t.field("Statement", &EyeCutScene::Statement);
  t.field("fillUp", &EyeCutScene::fillUp).field("FillDown", &EyeCutScene::FillDown);
}

}  // namespace fd
