#pragma once
// Names of every key the game keeps in the persistent store, in one place so a typo cannot split a
// value in two. Names are case-sensitive and must never change: they are what players' stores hold.
// A key never written reads 0, and every default below is that 0.
#include <string>
#include <string_view>

namespace fd::keys {

// Level number the play scene opens next: 0..19, or 20 once the last level is left after a win.
inline constexpr std::string_view Level = "Level";
// Highest unlocked level number: 0..20; only ever raised, except by a wipe.
inline constexpr std::string_view SavedLevel = "SavedLevel";
// The family's money balance in the play scene; any integer, may go below 0.
inline constexpr std::string_view TotalScore = "TotalScore";
// Chosen control layout: 0..3.
inline constexpr std::string_view C_Num = "C_Num";
// Index of the material the family cat wears, into the level controller's cat-material list.
inline constexpr std::string_view CatTex = "CatTex";
// Set to 1 by the level selection's continue operation at level 9 or more; nothing reads them.
inline constexpr std::string_view Unlocked = "Unlocked";
inline constexpr std::string_view Unlocked1 = "Unlocked1";
// Index of the family member or vehicle shown on the selection screen: 0..entries - 1.
inline constexpr std::string_view CarID = "CarID";
// 3 once entry 0 of the selection screen has been granted.
inline constexpr std::string_view FirstRun = "FirstRun";
// Coin balance of the selection screen.
inline constexpr std::string_view GameScore = "GameScore";

// The value stored under car_owned(index) is 3 when that selection entry is owned; anything else
// means not owned.
inline constexpr int owned_mark = 3;

// Ownership key of one selection entry: "Car" followed by the decimal index ("Car0", "Car12").
inline std::string car_owned(int index) { return "Car" + std::to_string(index); }

}  // namespace fd::keys
