#!/usr/bin/env bash
# Keeps the two layers apart: game/ includes only engine/ and game/ headers and the standard library
# (no SDL, GL, Bullet, Recast/Detour, JSON or SQLite header, nor anything else from outside), and
# engine/ never includes game/. The build cannot catch this: both sit under one include root.
# Prints each offending include as file:line and exits 1; exits 0 when every include is allowed.
# Usage: check_layering.sh SOURCE_ROOT
set -euo pipefail

root=${1:?usage: check_layering.sh SOURCE_ROOT}
cd "$root"

sources=(--include='*.h' --include='*.hpp' --include='*.hh' --include='*.inl' --include='*.ipp'
         --include='*.cpp' --include='*.cc' --include='*.cxx')
include_re='^[[:space:]]*#[[:space:]]*include'
header_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
game_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](\.\./)*game/'

# Prints file:line:text for every include line under DIR; nothing when DIR is absent or has no sources.
includes_under() {
  [ -d "$1" ] || return 0
  local rc=0
  grep -rnE "${sources[@]}" "$include_re" "$1" || rc=$?
  [ "$rc" -le 1 ] || { echo "check_layering: cannot read $1" >&2; exit 2; }
}

declare -A standard=()
for h in algorithm any array atomic barrier bit bitset charconv chrono compare complex concepts \
         condition_variable coroutine deque exception execution expected filesystem format \
         forward_list fstream functional future generator initializer_list iomanip ios iosfwd \
         iostream istream iterator latch limits list locale map mdspan memory memory_resource mutex \
         new numbers numeric optional ostream print queue random ranges ratio regex scoped_allocator \
         semaphore set shared_mutex source_location span spanstream sstream stack stacktrace \
         stdexcept stop_token streambuf string string_view syncstream system_error thread tuple \
         type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector \
         version \
         cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg \
         cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype \
         assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h \
         signal.h stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h \
         wctype.h; do
  standard[$h]=1
done

# Names the platform library a header belongs to, or prints nothing.
library_of() {
  case "$1" in
    SDL*) echo SDL ;;
    GL/*|GLES*/*|EGL/*|KHR/*|epoxy/*) echo OpenGL ;;
    bt*.h|Bullet*/*|LinearMath/*) echo Bullet ;;
    Recast*|Detour*|recastnavigation/*|DebugUtils/*) echo Recast/Detour ;;
    nlohmann/*) echo nlohmann-json ;;
    sqlite3*.h) echo SQLite ;;
    glm/*) echo glm ;;
    stb*.h|stb/*) echo stb ;;
  esac
}

# True when a quoted include, taken relative to the including file as the compiler first tries it,
# names an existing header inside game/ or engine/.
resolves_inside() {
  local dir real
  dir=$(dirname "$1")
  [ -f "$dir/$2" ] || return 1
  real=$(realpath -m --relative-to=. "$dir/$2")
  [[ $real == game/* || $real == engine/* ]]
}

failures=0
report() { echo "$1:$2: $3"; failures=$((failures + 1)); }

while IFS=: read -r file line text; do
  if [[ ! $text =~ $header_re ]]; then
    report "$file" "$line" "an include that cannot be checked (game/ names its headers plainly): $text"
    continue
  fi
  kind=${BASH_REMATCH[1]} header=${BASH_REMATCH[2]}
  if [ "$kind" = '<' ]; then shown="<$header>"; else shown="\"$header\""; fi
  case "$header" in engine/*|game/*) continue ;; esac
  [ -n "${standard[$header]:-}" ] && [ "$kind" = '<' ] && continue
  [ "$kind" = '"' ] && resolves_inside "$file" "$header" && continue
  lib=$(library_of "$header")
  if [ -n "$lib" ]; then
    report "$file" "$line" "includes $shown ($lib): game/ reaches $lib only through engine/ headers"
  else
    report "$file" "$line" "includes $shown: game/ includes only engine/, game/ and standard headers"
  fi
done < <(includes_under game)

while IFS=: read -r file line text; do
  if [[ $text =~ $game_re ]]; then
    report "$file" "$line" "engine/ never includes game/: $text"
  fi
done < <(includes_under engine)

if [ "$failures" -gt 0 ]; then
  echo "check_layering: $failures include(s) cross the layers" >&2
  exit 1
fi
