#pragma once
// The dialogue box: each level holds its talks, each talk a list of lines (speaker picture and text).
// LevelStatements shows the next line of the current talk with the next button, or the last line
// with the close button; BoxOff closes the talk, selects the next one and gives the controls back
// (the driving dashboard when the talk was held in the car). Closing can start characters walking,
// show an after-talk check-point and win the level.
//
// Which line a first talk begins on depends on the first frame: it sets the next line to 1, so a
// talk opened in the very frame that enables the box begins at line 0 and goes on at line 1, while a
// box that had its first frame before begins its first talk at line 1. Later talks begin at line 0.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/type_info.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"

namespace fd {

// One line of a talk.
struct Dialogues {
  std::string chat;
  PictureAsset img;  // the speaker
  bool AllowWin = false;  // closing the talk on this line wins the level
  ObjectRef AfterTalkCheckPoint;  // made active when the talk is closed on this line
  static void describe(RecordBuilder<Dialogues>& r) {
    r.field("chat", &Dialogues::chat).field("img", &Dialogues::img);
    r.field("AllowWin", &Dialogues::AllowWin).field("AfterTalkCheckPoint", &Dialogues::AfterTalkCheckPoint);
  }
};

// The lines of one talk, in order.
struct LevelTalk {
  std::vector<Dialogues> chatNum;
  static void describe(RecordBuilder<LevelTalk>& r) { r.field("chatNum", &LevelTalk::chatNum); }
};

// The talks of one level, in the order they are held.
struct LevelNumber {
  std::vector<LevelTalk> talk;
  static void describe(RecordBuilder<LevelNumber>& r) { r.field("talk", &LevelNumber::talk); }
};

class ChatBox : public Component {
 public:
  ObjectRef DialogBox, NextBtn, D_OffBtn;
  Ref<Label> Dialogtext;
  Ref<Image> DialogPhoto;
  Ref<GameManager> GM;
  int32_t TalkNumber = 0;
  int32_t DialogNumber = 0;  // the line to show next
  bool InCar = false;
  bool levelUp = false;  // never cleared: once set, the next close wins the level
  std::vector<LevelNumber> Lvl_Num;  // per level
  bool WalkAfterChat = false;
  std::vector<ObjectRef> Models;  // characters that start walking on close; null entries skipped

  void LevelStatements();
  void WorkingDialogues();
  void DialoguesEnd();
  void BoxOff();

  void start() override;

  static void describe(TypeBuilder<ChatBox>& t);

 private:
  GameManager* game();
  const LevelTalk* current_talk();
  const Dialogues* line(int32_t index);
  void show(const Dialogues& d);
};

}  // namespace fd
