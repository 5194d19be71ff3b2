/*
 * Steps through the talks of the current level with two cursors: TalkNumber picks the talk and
 * DialogNumber the line. Each LevelStatements call shows one line and then either advances the
 * line cursor or, on the last line, leaves it there and swaps the next button for the close
 * button. BoxOff depends on that resting cursor to find the closing line's check-point before it
 * moves on to the next talk. Lookups go through current_talk and line, which return null when out
 * of range.
 */
#include "game/cutscenes/chat_box.h"

#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"
#include "game/cutscenes/speaker_portrait.h"
#include "game/npc/nav_mesh_test.h"

namespace fd {

GameManager* ChatBox::game() {
  // The level controller opens the level 9 talk in the frame that enables the box, before the box's
  // first frame has found it.
  if (!get(GM)) {
    if (auto* gm = world().find_first<GameManager>(true)) GM = gm->id();
  }
  return get(GM);
}

// Null once the level's talks are used up, which turns a further LevelStatements into a no-op
// instead of an out-of-range read.
const LevelTalk* ChatBox::current_talk() {
  GameManager* gm = game();
  if (!gm || gm->Level < 0 || size_t(gm->Level) >= Lvl_Num.size()) return nullptr;
  const auto& talks = Lvl_Num[size_t(gm->Level)].talk;
  if (TalkNumber < 0 || size_t(TalkNumber) >= talks.size()) return nullptr;
  return &talks[size_t(TalkNumber)];
}

const Dialogues* ChatBox::line(int32_t index) {
  const LevelTalk* talk = current_talk();
  if (!talk || index < 0 || size_t(index) >= talk->chatNum.size()) return nullptr;
  return &talk->chatNum[size_t(index)];
}

void ChatBox::start() {
  TalkNumber = 0;
  DialogNumber = 1;
  game();
}

void ChatBox::show(const Dialogues& d) {
  if (Label* text = get(Dialogtext)) text->text = d.chat;
  // The speaker as the member looks in this level's clothes.
  if (Image* photo = get(DialogPhoto)) {
    photo->sprite.name = dressed_portrait(d.img.name, world().find_first<PlayerTexture>(true));
    photo->sprite.slot = -1;
  }
}

void ChatBox::LevelStatements() {
  const LevelTalk* talk = current_talk();
  if (!talk) return;
  const auto n = int32_t(talk->chatNum.size());
  const int32_t d = DialogNumber;
  if (d < 0 || d >= n) return;  // past the last line: nothing
  show(talk->chatNum[size_t(d)]);
  if (d < n - 1) WorkingDialogues();
  else DialoguesEnd();
}

void ChatBox::WorkingDialogues() {
  if (GameManager* gm = game()) gm->CharacterControlsOff();
  set_active(DialogBox, true);
  set_active(NextBtn, true);
  set_active(D_OffBtn, false);
  ++DialogNumber;
}

void ChatBox::DialoguesEnd() {
  set_active(DialogBox, true);
  set_active(NextBtn, false);
  set_active(D_OffBtn, true);
  if (const Dialogues* d = line(DialogNumber); d && d->AllowWin) levelUp = true;
}

void ChatBox::BoxOff() {
  set_active(DialogBox, false);
  if (WalkAfterChat) {
    for (ObjectRef model : Models) {
      SceneObject* walker = get(model);
      if (!walker) continue;
      if (auto* agent = walker->get<NavAgent>()) agent->set_enabled(true);
      if (auto* steps = walker->get<NavMeshTest>()) steps->set_enabled(true);
    }
    WalkAfterChat = false;
  }
  // Has to run before the cursors change below, since line would then look in the next talk.
  if (const Dialogues* d = line(DialogNumber); d && get(d->AfterTalkCheckPoint)) {
    world().log().info("edr mar na");
    set_active(d->AfterTalkCheckPoint, true);
  }
  ++TalkNumber;
  DialogNumber = 0;
  GameManager* gm = game();
  // One-shot like WalkAfterChat: the flag must be set again for another talk in the car to give
  // the dashboard back.
  if (InCar) {
    InCar = false;
    if (gm) {
      gm->CharacterControlsOff();
      if (Canvas* dashboard = get(gm->DashboardCanvas)) dashboard->set_enabled(true);
    }
  } else if (gm) {
    gm->CharacterControls();
  }
  // Comes after the controls are given back, because winning switches them off again.
  if (levelUp && gm) {
    gm->LevelComplete();
    gm->CharacterControlsOff();
    gm->GuiOff();
  }
  set_enabled(false);
}

void ChatBox::describe(TypeBuilder<ChatBox>& t) {
  t.field("DialogBox", &ChatBox::DialogBox).field("NextBtn", &ChatBox::NextBtn).field("D_OffBtn", &ChatBox::D_OffBtn);
  t.field("Dialogtext", &ChatBox::Dialogtext).field("DialogPhoto", &ChatBox::DialogPhoto);
  t.field("GM", &ChatBox::GM).field("TalkNumber", &ChatBox::TalkNumber).field("DialogNumber", &ChatBox::DialogNumber);
  t.field("InCar", &ChatBox::InCar).field("levelUp", &ChatBox::levelUp).field("Lvl_Num", &ChatBox::Lvl_Num);
  t.field("WalkAfterChat", &ChatBox::WalkAfterChat).field("Models", &ChatBox::Models);
  t.op("LevelStatements", &ChatBox::LevelStatements)
      .op("WorkingDialogues", &ChatBox::WorkingDialogues)
      .op("DialoguesEnd", &ChatBox::DialoguesEnd)
      .op("BoxOff", &ChatBox::BoxOff);
}

}  // namespace fd
