#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang and runs every one for the given
# seconds (default 60), all at once, one low-priority process each. Seeds come from the forged
# package (build/assets) and tests/fuzz/seeds; what a run finds grows build-fuzz/corpus. A
# finding fails the run and its input stays in build-fuzz/findings/<harness>/.
#
# --build-only builds the harnesses and stops; --no-build runs harnesses an earlier --build-only
# built (test.sh builds them while other tests run).
set -euo pipefail
cd "$(dirname "$0")"

BUILD=yes
RUN=yes
case "${1:-}" in
  --build-only) RUN=no; shift ;;
  --no-build) BUILD=no; shift ;;
esac
SECONDS_EACH=${1:-60}
HARNESSES=(json_value png_decode shot_timing map_catalog utf8_text markup native_catalogs profile_file options_file
  avatar_rows jewel_catalogs audio_catalog sound_decode classic_catalogs frame_catalogs hud_catalogs glyph_layout rig_catalogs physics_tables hd_avatar_catalogs mobile_frames)
# Options of single harnesses: the texts utf8_text stands for (nicknames, markup) are a few
# hundred bytes, and longer inputs only slow it down.
declare -A OPTIONS=([utf8_text]="-max_len=512")
OUT=build-fuzz
PACKAGE=build/assets

# quietly LOG COMMAND...: runs COMMAND with its output in LOG, which is printed when it fails.
quietly() {
  local log=$1; shift
  mkdir -p "$(dirname "$log")"
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "failed: $* (output above, kept in $log)" >&2
    exit 1
  fi
}

build_harnesses() {
  local build_start=$SECONDS
  if [ ! -f "$PACKAGE/.forged" ]; then
    quietly "$OUT/logs/package-configure.log" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKV_WERROR=ON
    quietly "$OUT/logs/package.log" cmake --build build -j "$(nproc)" --target package
  fi
  quietly "$OUT/logs/configure.log" cmake -S tests/fuzz -B "$OUT" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  quietly "$OUT/logs/build.log" cmake --build "$OUT" -j "$(nproc)"
  echo "Fuzz harnesses built in $((SECONDS - build_start)) s."
}
if [ "$BUILD" = yes ]; then
  build_harnesses
fi
if [ "$RUN" = no ]; then
  exit 0
fi
echo "Each fuzz harness runs ${SECONDS_EACH} s."

# Seeds per harness: package files of the kind it reads, and the hand-written ones.
seed() {
  local name=$1; shift
  local dir="$OUT/seeds/$name"
  rm -rf "$dir"
  mkdir -p "$dir" "$OUT/corpus/$name" "$OUT/findings/$name"
  if [ -d "tests/fuzz/seeds/$name" ]; then cp tests/fuzz/seeds/"$name"/* "$dir"/ 2>/dev/null || true; fi
  local i=0
  for file in "$@"; do
    cp "$file" "$dir/package-$i-$(basename "$file")"
    i=$((i + 1))
  done
}
mapfile -t JSON_FILES < <(find "$PACKAGE" -name '*.json' | sort)
mapfile -t SMALL_PNGS < <(find "$PACKAGE" -name '*.png' -size -64k | sort | head -n 8)
seed json_value "${JSON_FILES[@]}"
seed png_decode "${SMALL_PNGS[@]}"
seed shot_timing "$PACKAGE/quorvelle/classic/shot_timing.json"
seed map_catalog "$PACKAGE/kvd/maps/catalog.json"
seed native_catalogs "$PACKAGE/quorvelle/razaz/combat_native.json" "$PACKAGE/quorvelle/roza/original/combat_native.json" \
  "$PACKAGE/quorvelle/zuva/combat_native.json" "$PACKAGE/quorvelle/rorurizuz/combat_native.json" \
  "$PACKAGE/classic/gelo_effects.json"
seed utf8_text
seed markup "$PACKAGE/quorvelle/classic/shot_timing.json"
seed jewel_catalogs "$PACKAGE/kvd/jewel/catalog.json" "$PACKAGE/kvd/jewel/combat.json"
# No user file is packaged: their seeds are the hand-written ones.
seed profile_file
seed options_file
seed avatar_rows "$PACKAGE/quorvelle/avatars/catalog.json"
seed audio_catalog "$PACKAGE/kvd/audio/catalog.json"
mapfile -t CLASSIC_CATALOGS < <(find "$PACKAGE/hd/classic" -name catalog.json | sort)
seed classic_catalogs "${CLASSIC_CATALOGS[@]}"
seed frame_catalogs "$PACKAGE/kvd/result/catalog.json"
seed hud_catalogs "$PACKAGE/kvd/hud/catalog.json" "$PACKAGE/kvd/orvath/orvath_native.json"
seed glyph_layout "$PACKAGE/classic/room/settings/room_text.fnt"
seed rig_catalogs "$PACKAGE/hd/atlas_regions.json" "$PACKAGE/quorvelle/random/RiderPivot.json"
mapfile -t SMALL_SOUNDS < <(find "$PACKAGE" -name '*.wav' -size -32k | sort | head -n 6)
seed sound_decode "${SMALL_SOUNDS[@]}"
mapfile -t FRAME_TABLES < <(find "$PACKAGE/quorvelle" -name frames.json | sort)
seed mobile_frames "${FRAME_TABLES[@]}"
seed physics_tables "$PACKAGE/quorvelle/physics/native-sine-f32.bin"
seed hd_avatar_catalogs

mkdir -p "$OUT/logs"
declare -A PIDS
for name in "${HARNESSES[@]}"; do
  # shellcheck disable=SC2086
  nice -n 10 "$OUT/fuzz_$name" -max_total_time="$SECONDS_EACH" -timeout=10 -print_final_stats=1 ${OPTIONS[$name]:-} \
    -artifact_prefix="$OUT/findings/$name/" "$OUT/corpus/$name" "$OUT/seeds/$name" \
    >"$OUT/logs/$name.log" 2>&1 &
  PIDS[$name]=$!
done

failed=0
printf '%-12s %12s %10s %8s %8s %6s\n' harness executions exec/s cov ft rss_mb
for name in "${HARNESSES[@]}"; do
  status=0
  wait "${PIDS[$name]}" || status=$?
  log="$OUT/logs/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  printf '%-12s %12s %10s %8s %8s %6s\n' "$name" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "${rss:-?}"
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "fuzz_$name found a fault (exit $status); input kept in $OUT/findings/$name/:" >&2
    ls "$OUT/findings/$name" >&2
    tail -n 40 "$log" >&2
  fi
done
if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "Fuzzing: no finding in ${SECONDS_EACH} s per harness."
