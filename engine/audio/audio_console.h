#pragma once
// The console's sound commands, added when audio is set up (they replace the "not available"
// placeholders):
//   print sounds            every sound started since the start or the last `log clear`, as a JSON
//                           array of {"clip","volume","time","loop","source"}
//   expect sound "clip"     a sound of that clip started since then; `expect nosound "clip"`: none did
// `log clear` clears the record too. They find the AudioSystem among the world's systems when they run.
namespace fd {

class Console;

void add_audio_console_commands(Console& console);

}  // namespace fd
