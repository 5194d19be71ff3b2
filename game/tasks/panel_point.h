#pragma once
// A point where walking up opens a panel: a trigger volume in front of a board, a stand or a machine.
// When the controlled member on foot (tagged "Player", not the car's body) walks in, the walking
// controls go, the pop-up canvas shows and Panel opens. Whatever closes the panel (its OK, a
// purchase, a cancel, or Close from its own close button) gives the controls back and hides the
// pop-up canvas; walking out and in again opens it again.
//
// A point with Offers is done at the first close after which every one of them is inactive (the
// stand's books all bought): EnableObjects are made active and DisableObjects inactive, once (the
// level's next step; the point's own marker or object), and it opens nothing more. A point without
// Offers (a cash machine) opens every time.
//
// A panel button may switch the point's own object off (the timetable's OK puts its board away):
// the point then closes as if the panel had, so the controls still come back.
//
// The panel's own buttons do the work (ClassScheduleOk on the timetable, ATMCashProccess at the book
// stand); this point only opens and closes around them, so that no panel leaves the member frozen.
// CashText, when set, shows the family's cash while the panel is open ("Cash: 120").
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;
class Label;

class PanelPoint : public Component {
 public:
  ObjectRef Panel;                        // opened on walking up, in the pop-up canvas
  Ref<Label> CashText;                    // optional: the cash while the panel is open
  std::vector<ObjectRef> Offers;          // the point is done once all of them are gone
  std::vector<ObjectRef> EnableObjects;   // made active when the point's work is done
  std::vector<ObjectRef> DisableObjects;  // made inactive when the point's work is done
  Ref<GameManager> GM;                    // looked up on the first frame

  // The panel's close button: shuts the panel without doing anything on it.
  void Close();

  void start() override;
  void update() override;
  void on_disable() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<PanelPoint>& t);

 private:
  GameManager* gm();
  bool is_member(const SceneObject& other);
  void show_cash();
  void closed();

  bool open_ = false;
  bool done_ = false;
};

}  // namespace fd
