/*
 * Keeps two flags, one for the player and one for the ball, from the trigger's stay and exit
 * reports, and lets update() show or hide the kick buttons from them every frame. The stay report
 * also switches the view over to the pitch.
 */
#include "game/tasks/play_game.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/tasks/foot_ball.h"

namespace fd {

void PlayGame::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
  // Both flags are described fields, so a value set from outside is cleared before play begins.
  playerIn = false;
  ballIn = false;
  if (!get(ft)) report_problem("ft is not set, so the kick buttons never show");
}

void PlayGame::on_trigger_stay(SceneObject& other) {
  if (other.compare_tag("FootBall")) ballIn = true;
  if (!other.compare_tag("Player")) return;
  playerIn = true;
  GameManager* gm = get(GM);
  if (!gm) return;
  // From here on the steps repeat with every stay report of the player, not once per entry, so
  // anything added must bear repeating.
  set_active(gm->MainCamera, false);
  gm->GuiOff();
  const int32_t level = gm->Level;
  // With five zones, levels 0 to 4 pass. A negative level is turned away before the cast, which
  // would make it a huge index.
  if (level >= 0 && size_t(level) < gm->LevelZones.size()) {
    if (SceneObject* zone = get(gm->LevelZones[size_t(level)]); zone && zone->child_count() > 0) {
      zone->child(0)->set_active(true);
    }
  }
  if (SceneObject* father = get(gm->Father)) {
    // With root motion off, the father's animation no longer moves him.
    if (auto* anim = father->get<AnimationController>()) anim->root_motion = false;
  }
}

void PlayGame::on_trigger_exit(SceneObject& other) {
  if (other.compare_tag("FootBall")) ballIn = false;
  if (other.compare_tag("Player")) playerIn = false;
}

void PlayGame::update() {
  FootBall* ball = get(ft);
  // The buttons stay hidden from a kick's press to its reset, though the ball still lies on the
  // spot for the wind-up.
  if (ballIn && playerIn && !(ball && ball->kicking())) {
    set_active(Controls, true);
    if (ball) {
      if (Label* ins = get(ball->Ins)) ins->text = pass_instruction(ball->PassedToSon);
    }
  } else {
    set_active(Controls, false);
  }
}

void PlayGame::describe(TypeBuilder<PlayGame>& t) {
  t.field("Controls", &PlayGame::Controls)
      .field("GM", &PlayGame::GM)
      .field("ft", &PlayGame::ft)
      .field("playerIn", &PlayGame::playerIn)
      .field("ballIn", &PlayGame::ballIn);
}

}  // namespace fd
