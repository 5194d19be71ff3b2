#pragma once
// A public hint of where the next goal is, for the places where nothing a player sees says so on its
// own (the lit destination markers do that for most steps). It counts only while its object is active
// and the component enabled, so a level authors it on the object its step switches on: the boarding
// place beside the car, a button a player is meant to press, the right answer of a question.
//
// Kinds:
//   walk   go to this object on foot;
//   board  go to this object on foot and take the car there: a lit destination marker on the same
//          object (the boarding place's beacon) is where the get-in control shows, so it does not
//          count as guidance away from controls marked `unlessGuided`;
//   drive  drive the car to this object;
//   tap    press this control of the interface when it is on screen;
//   jump   jump while this hint is shown (a hurdle ahead).
// Among goals of the same kind, a lower `priority` comes first; the nearest wins among equals.
// A walk goal marked `passBy` is a point on the way, done once reached (the gate in a fence that the
// next goal lies behind).
// A control marked `whenBlocked` is pressed only when the way ahead is blocked (a shut door's open
// button shows on either side of the door, and a player presses it only to go through). One marked
// `unlessGuided` is left alone while a lit destination marker shows the way elsewhere (the car's
// get-in button shows whenever the member passes the car).
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace fd {

enum class GoalKind : uint8_t { Walk, Board, Drive, Tap, Jump };

class GoalMarker : public Component {
 public:
  std::string kind = "walk";  // "walk", "board", "drive", "tap" or "jump"
  int priority = 0;
  bool whenBlocked = false;
  bool unlessGuided = false;
  bool passBy = false;

  // The kind its name stands for; an unknown name reads as walk (and was reported at creation).
  GoalKind goal_kind() const;

  void on_create() override;
  static void describe(TypeBuilder<GoalMarker>& t);
};

// The kind a name stands for, or false for a name that is none.
bool parse_goal_kind(const std::string& name, GoalKind& out);

}  // namespace fd
