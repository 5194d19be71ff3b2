#include "game/player/money_management.h"

#include <algorithm>
#include <limits>
#include <locale>
#include <stdexcept>

#include "engine/audio/sound_player.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "game/core/store_write.h"
#include "game/core/stored_keys.h"

namespace fd {

namespace {

// Balances up to this many coins are shown without grouping.
constexpr int32_t kPlainUpTo = 50;
// What the developer key E grants.
constexpr int32_t kDeveloperGrant = 1000000;

// Coins never wrap round: a sum past the ends of int32 stops there.
int32_t saturating_add(int32_t a, int32_t b) {
  const int64_t sum = int64_t(a) + int64_t(b);
  return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string balance_text(int32_t balance, std::string_view separator) {
  const std::string digits = std::to_string(balance);
  if (balance <= kPlainUpTo) return digits;
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string drawable_group_separator(char32_t sep) {
  if (sep == U'\0') return ",";
  if (!font_charset_has(sep)) {
    // The labels' font would draw '?' between the groups. The French narrow no-break space and the
    // other thin spaces become the no-break space it has; anything else the plain comma.
    const bool space = (sep >= 0x2000 && sep <= 0x200A) || sep == 0x202F || sep == 0x205F;
    if (!space) return ",";
    sep = 0x00A0;
  }
  std::string out;
  append_utf8(out, sep);
  return out;
}

std::string locale_group_separator() {
  try {
    // Wide characters, so a separator such as the French narrow no-break space arrives whole.
    return drawable_group_separator(char32_t(std::use_facet<std::numpunct<wchar_t>>(std::locale("")).thousands_sep()));
  } catch (const std::runtime_error&) {
    return ",";  // LANG or LC_* names a locale this system does not have
  }
}

void MoneyManagement::start() {
  separator_ = locale_group_separator();
  totalMoney_ = world().store().get(keys::GameScore);
  UpdateDisplay();
}

void MoneyManagement::update() {
  if (!world().app().dev_keys()) return;
  const InputState& input = world().input();
  if (input.key_went_down("H")) {
    if (Status st = world().store().wipe(); !st) world().problems().report("could not wipe the store: " + st.message());
  }
  if (input.key_went_down("E") && !totalMoneyKey.empty()) {
    Store& store = world().store();
    write_key(world(), totalMoneyKey, saturating_add(store.get(totalMoneyKey), kDeveloperGrant));
  }
}

void MoneyManagement::UpdateDisplay() {
  if (Label* label = get(totalMoneyText)) label->text = balance_text(totalMoney_, separator_);
}

void MoneyManagement::add(int value) {
  totalMoney_ = saturating_add(totalMoney_, value);
  UpdateDisplay();
}

void MoneyManagement::SetMoney(int value) {
  add(value);
  write_key(world(), keys::GameScore, totalMoney_);
}

void MoneyManagement::ChangeMoney(int value) {
  add(value);
  if (totalMoneyKey.empty()) {
    report_problem("totalMoneyKey is empty, balance not stored");
    return;
  }
  write_key(world(), totalMoneyKey, totalMoney_);
}

void MoneyManagement::PlayAudio(int id) {
  if (auto* player = get_component<SoundPlayer>()) player->play_one_shot(id == 0 ? buyClip : errorClip);
}

void MoneyManagement::describe(TypeBuilder<MoneyManagement>& t) {
  t.field("totalMoneyKey", &MoneyManagement::totalMoneyKey)
      .field("totalMoneyText", &MoneyManagement::totalMoneyText)
      .field("buyClip", &MoneyManagement::buyClip)
      .field("errorClip", &MoneyManagement::errorClip);
  t.op("GetMoney", {}, [](MoneyManagement& m, const std::vector<OpArg>&) {
    m.world().log().info("GetMoney " + std::to_string(m.GetMoney()));
  });
  t.op("UpdateDisplay", &MoneyManagement::UpdateDisplay)
      .op("SetMoney", &MoneyManagement::SetMoney)
      .op("ChangeMoney", &MoneyManagement::ChangeMoney)
      .op("PlayAudio", &MoneyManagement::PlayAudio);
}

}  // namespace fd
