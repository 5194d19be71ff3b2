#!/usr/bin/env bash
# Keeps the layers and the engine's modules apart, as engine/modules.txt lists them:
# - an engine module includes its own headers, those of the modules its row lists, the standard
#   library, the system's POSIX headers and only the third-party libraries its row names; never game/;
# - a module's internal/ headers are included from that module only (tests may look inside);
# - game/ includes only engine/ and game/ headers and the standard library (no SDL, GL, Bullet,
#   Recast/Detour, JSON or SQLite header, nor anything else from outside);
# - app/ includes no module's internal/ headers;
# - every engine folder has a row in the table and every row a folder.
# The include roots of the build already make most of these fail to compile; this check also catches
# what the compiler finds in the system folder anyway (SDL, nlohmann, SQLite).
# Prints each offence as file:line: reason and exits 1; exits 0 when every include is allowed.
# Usage: check_layering.sh SOURCE_ROOT
set -euo pipefail

root=${1:?usage: check_layering.sh SOURCE_ROOT}
cd "$root"
table=engine/modules.txt
[ -f "$table" ] || { echo "check_layering: no $table under $root" >&2; exit 2; }

sources=(--include='*.h' --include='*.hpp' --include='*.hh' --include='*.inl' --include='*.ipp'
         --include='*.cpp' --include='*.cc' --include='*.cxx')
include_re='^[[:space:]]*#[[:space:]]*include'
header_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'

failures=0
report() { echo "$1:$2: $3"; failures=$((failures + 1)); }

# ---- the table ----
declare -A uses=() libs=() listed=()
order=()
lineno=0
while IFS= read -r row || [ -n "$row" ]; do
  lineno=$((lineno + 1))
  [[ $row =~ ^[[:space:]]*(#|$) ]] && continue
  if [[ ! $row =~ ^([a-z]+):([^|]*)(\|(.*))?$ ]]; then
    report "$table" "$lineno" "cannot read the row (module: modules it uses | libraries)"
    continue
  fi
  m=${BASH_REMATCH[1]}
  deps=$(echo ${BASH_REMATCH[2]})
  for d in $deps; do
    [ -n "${listed[$d]:-}" ] || report "$table" "$lineno" "$m uses $d, which is not listed above it"
  done
  uses[$m]=" $deps "
  libs[$m]=" $(echo ${BASH_REMATCH[4]:-}) "
  listed[$m]=1
  order+=("$m")
done < "$table"

for dir in engine/*/; do
  m=$(basename "$dir")
  [ -n "${listed[$m]:-}" ] || report "$dir" 0 "engine folder without a row in $table"
done
for m in "${order[@]}"; do
  [ -d "engine/$m" ] || report "$table" 0 "row for $m, which has no folder engine/$m"
done

# ---- headers ----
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

# Names the third-party library a header belongs to (as the table names them), or prints nothing.
library_of() {
  case "$1" in
    SDL_mixer.h|SDL2/SDL_mixer.h) echo SDL_mixer ;;
    SDL*) echo SDL ;;
    GL/*|GLES*/*|EGL/*|KHR/*|epoxy/*) echo OpenGL ;;
    bt*.h|Bullet*/*|LinearMath/*) echo Bullet ;;
    Recast*|Detour*|recastnavigation/*|DebugUtils/*) echo Recast ;;
    nlohmann/*) echo nlohmann ;;
    sqlite3*.h) echo SQLite ;;
    glm/*) echo glm ;;
    stb*.h|stb/*) echo stb ;;
  esac
}

# The system's own headers (POSIX, the C++ runtime's ABI), which the engine may use where it talks to the host.
is_posix() { case "$1" in cxxabi.h|dlfcn.h|pwd.h|unistd.h|fcntl.h|spawn.h|dirent.h|poll.h|pthread.h|sys/*|arpa/*|netinet/*|netdb.h) return 0 ;; esac; return 1; }

# True when a quoted include, taken relative to the including file as the compiler first tries it,
# names an existing file; prints its path from the root.
relative_target() {
  local dir
  dir=$(dirname "$1")
  [ -f "$dir/$2" ] || return 1
  realpath -m --relative-to=. "$dir/$2"
}

# Prints file:line:text for every include line under DIR; nothing when DIR is absent or has no sources.
includes_under() {
  [ -d "$1" ] || return 0
  local rc=0
  grep -rnE "${sources[@]}" "$include_re" "$1" || rc=$?
  [ "$rc" -le 1 ] || { echo "check_layering: cannot read $1" >&2; exit 2; }
}

# Splits an include line into kind ('<' or '"'), header and its path from the root when it is a
# project header (engine/... or game/... as written, or a quoted include found beside the file).
parse() {
  kind='' header='' target=''
  [[ $2 =~ $header_re ]] || return 1
  kind=${BASH_REMATCH[1]} header=${BASH_REMATCH[2]}
  case "$header" in
    engine/*|game/*|app/*) target=$header ;;
    *) if [ "$kind" = '"' ]; then target=$(relative_target "$1" "$header") || target=''; fi ;;
  esac
  return 0
}

module_of() { local p=${1#engine/}; echo "${p%%/*}"; }

while IFS=: read -r file line text; do
  m=$(module_of "$file")
  if ! parse "$file" "$text"; then
    report "$file" "$line" "an include that cannot be checked: $text"
    continue
  fi
  if [ -n "$target" ]; then
    case "$target" in
      game/*|app/*) report "$file" "$line" "engine/ never includes $target" ;;
      engine/*)
        d=$(module_of "$target")
        if [ "$d" != "$m" ]; then
          if [[ $target == engine/$d/internal/* ]]; then
            report "$file" "$line" "includes $target, internal to the $d module"
          elif [[ ${uses[$m]:-} != *" $d "* ]]; then
            report "$file" "$line" "the $m module includes $target, but $table does not let $m use $d"
          fi
        fi ;;
    esac
    continue
  fi
  [ "$kind" = '<' ] && [ -n "${standard[$header]:-}" ] && continue
  is_posix "$header" && continue
  lib=$(library_of "$header")
  if [ -z "$lib" ]; then
    report "$file" "$line" "includes <$header>, a library $table names for no module"
  elif [[ ${libs[$m]:-} != *" $lib "* ]]; then
    report "$file" "$line" "the $m module includes <$header> ($lib), which $table leaves to other modules"
  fi
done < <(includes_under engine)

while IFS=: read -r file line text; do
  if ! parse "$file" "$text"; then
    report "$file" "$line" "an include that cannot be checked (game/ names its headers plainly): $text"
    continue
  fi
  if [ "$kind" = '<' ]; then shown="<$header>"; else shown="\"$header\""; fi
  if [ -n "$target" ]; then
    case "$target" in
      engine/*/internal/*) report "$file" "$line" "includes $target, internal to the $(module_of "$target") module" ;;
      engine/*|game/*) ;;
      *) report "$file" "$line" "includes $shown: game/ includes only engine/, game/ and standard headers" ;;
    esac
    continue
  fi
  [ -n "${standard[$header]:-}" ] && [ "$kind" = '<' ] && continue
  lib=$(library_of "$header")
  if [ -n "$lib" ]; then
    report "$file" "$line" "includes $shown ($lib): game/ reaches $lib only through engine/ headers"
  else
    report "$file" "$line" "includes $shown: game/ includes only engine/, game/ and standard headers"
  fi
done < <(includes_under game)

while IFS=: read -r file line text; do
  parse "$file" "$text" || continue
  if [[ $target == engine/*/internal/* ]]; then
    report "$file" "$line" "includes $target, internal to the $(module_of "$target") module"
  fi
done < <(includes_under app)

if [ "$failures" -gt 0 ]; then
  echo "check_layering: $failures include(s) cross the layers" >&2
  exit 1
fi
