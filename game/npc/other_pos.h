#pragma once
// One level's entry of the family tables (OtherDestinations, OtherPositions): a scene object for each
// member, or none to leave that member alone in that level.
#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

struct OtherPos {
  ObjectRef SonPosition;
  ObjectRef DaughterPosition;
  ObjectRef MomPosition;
  ObjectRef DadPosition;

  static void describe(RecordBuilder<OtherPos>& r) {
    r.field("SonPosition", &OtherPos::SonPosition)
        .field("DaughterPosition", &OtherPos::DaughterPosition)
        .field("MomPosition", &OtherPos::MomPosition)
        .field("DadPosition", &OtherPos::DadPosition);
  }
};

// What one assignment of a family table acts on: the member and its slot's object, both present,
// and the member not the one the player controls (the table is written for every choice of
// character, and the controlled member belongs to the player's input alone).
struct FamilySlot {
  SceneObject* member = nullptr;
  SceneObject* place = nullptr;
  explicit operator bool() const { return member && place; }
};

// The slot of `member` (a field of GameManager such as &GameManager::Son) in `table[gm.Level]`, with
// the member and the slot's object resolved; empty when either is missing or the member is the
// controlled one. A level without an entry is reported on `owner` and gives an empty slot.
FamilySlot family_slot(const Component& owner, const std::vector<OtherPos>& table, const GameManager* gm,
                       ObjectRef GameManager::*member, ObjectRef OtherPos::*slot);

}  // namespace fd
