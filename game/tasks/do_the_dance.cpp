/*
 * Runs the dance floor as a chain of timed steps. Entering the trigger stages the player and
 * schedules ShowButton; the button calls Dance, which plays one clip on everyone and starts
 * DanceRoutine; that waits, then shows the next button or completes the level. The shared index
 * count picks both the clip and its button, so the two lists must be in the same order.
 */
#include "game/tasks/do_the_dance.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/player_move.h"

namespace fd {

namespace {
// Seconds from stepping on the floor to the first button.
constexpr float kFirstButton = 2;

AnimationController* animator_of(SceneObject* o) {
  return o ? o->get_in_children<AnimationController>(true) : nullptr;
}
}  // namespace

void DoTheDance::start() {
  GameManager* gm = world().find_first<GameManager>(true);
  FD_CHECK_OR_REPORT(gm, "no level controller in the scene, so nobody dances");
  GM = gm->id();
  if (SceneObject* member = gm->controlled()) Player = member->id();
  count = 0;
  set_active(DanceButtons, false);
  if (Anims.size() != size_t(kDances) || DanceButtons.size() != size_t(kDances)) {
    report_problem("Anims and DanceButtons need one entry for each of the five dances");
  }
}

void DoTheDance::on_trigger_enter(SceneObject& other) {
  if (on_floor_ || !other.compare_tag("Player")) return;
  on_floor_ = true;
  GameManager* gm = get(GM);
  if (!gm) return;
  if (object().child_count() > 0) object().child(0)->set_active(false);
  if (SceneObject* controls = get(gm->Controls); controls && controls->child_count() > 1) {
    controls->child(1)->set_active(false);
  }
  set_active(gm->CharacterGUI, false);
  if (SceneObject* spot = get(PlayerSpot)) {
    other.set_position(spot->position());
    other.set_rotation(spot->rotation());
  }
  if (AnimationController* a = animator_of(&other)) {
    // The member may step on in mid-stride; both bools are lowered so that he does not go on
    // walking or running on the spot.
    a->set_bool("walk", false);
    a->set_bool("run", false);
  }
  invoke("ShowButton", kFirstButton);
}

void DoTheDance::ShowButton() {
  if (count >= 0 && size_t(count) < DanceButtons.size()) set_active(DanceButtons[size_t(count)], true);
}

void DoTheDance::Dance() {
  // Accepts one press per dance. A second press during a dance would start another DanceRoutine,
  // and count would then rise twice.
  if (dancing_ || count < 0 || size_t(count) >= Anims.size()) return;
  dancing_ = true;
  const std::string& clip = Anims[size_t(count)].name;
  if (AnimationController* a = animator_of(get(Player))) a->play_clip(clip);
  for (ObjectRef dancer : OtherPlayers) {
    if (AnimationController* a = animator_of(get(dancer))) a->play_clip(clip);
  }
  if (size_t(count) < DanceButtons.size()) set_active(DanceButtons[size_t(count)], false);
  start_routine(DanceRoutine());
}

Routine DoTheDance::DanceRoutine() {
  co_await wait(kDanceSeconds);
  // Cleared before the next button shows, so that its press is accepted.
  dancing_ = false;
  // count runs from 0 to 4: after the dance at 3 it becomes 4 and the fifth button shows, and
  // after the dance at 4 the level completes.
  if (count < kDances - 1) {
    ++count;
    ShowButton();
  } else if (GameManager* gm = get(GM)) {
    gm->LevelComplete();
  }
}

void DoTheDance::describe(TypeBuilder<DoTheDance>& t) {
  t.field("GM", &DoTheDance::GM)
      .field("Anims", &DoTheDance::Anims)
      .field("DanceButtons", &DoTheDance::DanceButtons)
      .field("Player", &DoTheDance::Player)
      .field("OtherPlayers", &DoTheDance::OtherPlayers)
      .field("count", &DoTheDance::count)
      .field("PlayerSpot", &DoTheDance::PlayerSpot);
  t.op("Dance", &DoTheDance::Dance).op("ShowButton", &DoTheDance::ShowButton);
}

}  // namespace fd
