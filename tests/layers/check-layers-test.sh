#!/usr/bin/env bash
# Runs the layer check over small planted trees: a clean one must pass, and each upward include must
# fail with its file, line and the two layers named.
set -euo pipefail
check=${1:?usage: $0 path/to/check-layers.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

plant() {  # plant FILE TEXT: a source file of the fixture tree
  mkdir -p "$work/tree/$(dirname "$1")"
  printf '%s\n' "$2" >"$work/tree/$1"
}
expect_pass() {
  if ! out=$(bash "$check" "$work/tree" 2>&1); then
    echo "FAIL: $1: the check refused a clean tree:"; echo "$out"; failures=$((failures + 1))
  fi
}
expect_fail() {  # expect_fail NAME LINE
  if out=$(bash "$check" "$work/tree" 2>&1); then
    echo "FAIL: $1: the check passed"; failures=$((failures + 1))
  elif ! grep -qxF "$2" <<<"$out"; then
    echo "FAIL: $1: expected '$2', got:"; echo "$out"; failures=$((failures + 1))
  fi
}

# A tree with no include at all has nothing to refuse.
plant platform/core/Thing.h '#pragma once'
expect_pass no-includes

# Downward, same-layer, library and neighbouring includes are all fine.
plant platform/core/Thing.h '#pragma once'
plant data/chart/Song.h '#include "platform/core/Thing.h"'
plant data/Table.h '#include "data/chart/Song.h"'
plant ui/Popup.h '#include <string>
#include "data/Table.h"
#include "Local.h"
#include "nlohmann/json.hpp"'
plant gameplay/Board.cpp '  #  include "ui/Popup.h"'
plant app/Main.cpp '#include "gameplay/Board.h"
#include "tiles/Skin.h"'
expect_pass clean

plant data/Table.cpp '#include "data/Table.h"

#include "ui/Popup.h"'
expect_fail header-only-upward 'data/Table.cpp:3: data may not include ui'
rm "$work/tree/data/Table.cpp"

plant platform/core/Pool.h '#pragma once
#include "data/chart/Song.h"'
expect_fail platform-into-the-chart-model 'platform/core/Pool.h:2: platform may not include data'
rm "$work/tree/platform/core/Pool.h"

plant online/Gate.h '   #include "lobby/List.h"'
expect_fail indented 'online/Gate.h:1: online may not include lobby'
rm "$work/tree/online/Gate.h"

plant tiles/Skin.h '#include "app/Main.h"'
expect_fail tiles-into-app 'tiles/Skin.h:1: tiles may not include app'
rm "$work/tree/tiles/Skin.h"

# The other ways to write an upward include.
plant data/Angle.cpp '#include <ui/Popup.h>'
expect_fail angle-brackets 'data/Angle.cpp:1: data may not include ui'
rm "$work/tree/data/Angle.cpp"

plant data/chart/Relative.cpp '#include "../../ui/Popup.h"'
expect_fail relative 'data/chart/Relative.cpp:1: data may not include ui'
rm "$work/tree/data/chart/Relative.cpp"

# A relative include that stays in its layer is fine.
plant data/chart/Near.cpp '#include "../Table.h"'
expect_pass relative-within-the-layer

# Forward declarations: a class of a higher layer may not be declared below it; its own layer's
# classes and lower ones may.
plant ui/Popup.h '#pragma once
class Popup {};
struct PopupStyle : Base {};'
plant data/Table.h '#pragma once
class Table final {};'
plant gameplay/Board.h 'class Popup;
class Table;'
expect_pass downward-declarations
plant data/Cache.h '#pragma once
  struct PopupStyle;'
expect_fail upward-declaration 'data/Cache.h:2: data may not declare PopupStyle of ui'
rm "$work/tree/data/Cache.h"

expect_pass clean-again
[ "$failures" -eq 0 ] && echo "layer check: all fixture cases behaved"
exit $((failures > 0))
