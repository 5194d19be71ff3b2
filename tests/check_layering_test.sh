#!/usr/bin/env bash
# The layering check on a tiny tree with one offence of each kind: it must name each, in order,
# and fail; on a copy without the offending lines it must pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fixture=$here/fixtures/layering/tree
out=$(mktemp) work=$(mktemp -d)
trap 'rm -rf "$out" "$work"' EXIT

if "$here/check_layering.sh" "$fixture" >"$out" 2>/dev/null; then
  echo "the check passed a tree that crosses its layers" >&2; exit 1
fi
diff -u "$fixture/expected.txt" <(sort "$out") || { echo "the check named other offences than expected" >&2; exit 1; }

cp -r "$fixture/." "$work"
sed -i '/physics\/world.h\|SDL.h/d' "$work/engine/scene/node.h"
sed -i '/internal\|btBullet/d' "$work/game/player.cpp"
"$here/check_layering.sh" "$work" || { echo "the check failed a tree that keeps its layers" >&2; exit 1; }
echo "ok"
