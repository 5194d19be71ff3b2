// Commands whose facility this build lacks. Each answers with a script error that names what is
// missing; the facility replaces its entry with the real command when it is set up.
#include "engine/console/internal/console_builtins.h"

namespace fd {
namespace {

constexpr std::string_view kNoUi = "the user interface is not built yet";
constexpr std::string_view kNoRenderer = "the renderer is not built yet";
constexpr std::string_view kNoAudio = "audio is not built yet";
constexpr std::string_view kNoServices = "opening links is not built yet";
constexpr std::string_view kNoAnalytics = "the analytics layer is not built yet";
constexpr std::string_view kNoAds = "the ad layer is not built yet";

Console::Command command(std::string_view what, std::string_view why) {
  return [what, why](Console&, Console::Args) { return Console::unavailable(what, why); };
}

Console::Print print(std::string_view what, std::string_view why) {
  return [what, why](Console&, Console::Args, std::string&) { return Console::unavailable(what, why); };
}

}  // namespace

void add_unavailable_facilities(Console& c) {
  c.add_command("tap", command("tap", kNoUi));
  c.add_command("screenshot", command("screenshot", kNoRenderer));
  c.add_print("camera", print("print camera", kNoRenderer));
  c.add_print("sounds", print("print sounds", kNoAudio));
  c.add_print("ads", print("print ads", kNoAds));
  c.add_condition("camera", command("expect camera", kNoRenderer));
  c.add_condition("sound", command("expect sound", kNoAudio));
  c.add_condition("nosound", command("expect nosound", kNoAudio));
  c.add_condition("link", command("expect link", kNoServices));
  c.add_condition("nolink", command("expect nolink", kNoServices));
  c.add_condition("event", command("expect event", kNoAnalytics));
  c.add_condition("noevent", command("expect noevent", kNoAnalytics));
  c.add_condition("ad", command("expect ad", kNoAds));
}

}  // namespace fd
