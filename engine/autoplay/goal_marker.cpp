/*
 * Maps a marker's kind text to a GoalKind and exposes its fields by name; an unknown kind is
 * reported once at creation and then read as walk.
 */
#include "engine/autoplay/goal_marker.h"

namespace fd {

// Matching is exact, so "Walk" is refused; on false `out` keeps whatever the caller put there.
bool parse_goal_kind(const std::string& name, GoalKind& out) {
  if (name == "walk") out = GoalKind::Walk;
  else if (name == "board") out = GoalKind::Board;
  else if (name == "drive") out = GoalKind::Drive;
  else if (name == "tap") out = GoalKind::Tap;
  else if (name == "jump") out = GoalKind::Jump;
  else return false;
  return true;
}

GoalKind GoalMarker::goal_kind() const {
  GoalKind k = GoalKind::Walk;
  return parse_goal_kind(kind, k) ? k : GoalKind::Walk;
}

void GoalMarker::on_create() {
  GoalKind k;
  if (!parse_goal_kind(kind, k)) {
    report_problem("goal marker: unknown kind \"" + kind + "\" (walk, board, drive, tap or jump); taken as walk");
  }
}

void GoalMarker::describe(TypeBuilder<GoalMarker>& t) {
  t.field("kind", &GoalMarker::kind).field("priority", &GoalMarker::priority)
      .field("whenBlocked", &GoalMarker::whenBlocked)
      .field("unlessGuided", &GoalMarker::unlessGuided)
      .field("passBy", &GoalMarker::passBy);
}

}  // namespace fd
