#!/usr/bin/env bash
# scripts/check-layers on small planted trees: a clean tree passes; an engine file including a game folder
# and an art file including game code each fail, and the failure names the file and the include.
set -uo pipefail
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

expect() {  # expect RC NEEDLE: run the check on $tree, want exit RC and NEEDLE in its output
  local out rc
  out=$("$check" "$tree" 2>&1); rc=$?
  if [[ $rc -ne $1 ]] || ! grep -qF -- "$2" <<<"$out"; then
    echo "FAIL: wanted exit $1 and '$2', got exit $rc:"; echo "$out"; failures=$((failures + 1))
  fi
}

mkdir -p "$tree/platform/core" "$tree/content/pets" "$tree/town" "$tree/indoor"
printf '#include "platform/core/log.h"\n#include <vector>\n' >"$tree/platform/core/engine.cpp"
printf '#include "content/pets/pet_look.h"\n#include "platform/core/engine.h"\n' >"$tree/content/pets/pet_model.cpp"
printf '#include "content/pets/pet_model.h"\n#include "pet/pet_prefab.h"\n' >"$tree/town/town_scene.cpp"
expect 0 "include only what lies below them"

printf '  #  include "town/town_scene.h"\n' >>"$tree/platform/core/engine.cpp"
expect 1 'src/platform/core/engine.cpp:3:  #  include "town/town_scene.h"'
printf '#include "platform/core/log.h"\n' >"$tree/platform/core/engine.cpp"

printf '#include "pet/player_info.h"\n' >>"$tree/content/pets/pet_model.cpp"
expect 1 'src/content/pets/pet_model.cpp:3:#include "pet/player_info.h"'

printf '#include "platform/core/log.h"\n' >"$tree/content/pets/pet_model.cpp"

printf '#include "pet/walking_hud.h"\n#include "minigames/kit/mini_game_kit.h"\n' >"$tree/indoor/house_hud.cpp"
expect 0 "include only what lies below them"
printf '#include "town/town_hud.h"\n' >>"$tree/indoor/house_hud.cpp"
expect 1 'src/indoor/house_hud.cpp:3:#include "town/town_hud.h"'

exit $((failures > 0))
