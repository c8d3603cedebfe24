#!/usr/bin/env bash
# Start-up of the window and of the commands, whole processes side by side in one hyperfine run,
# printed as ratios of medians with the goal each must meet:
#   window to its first paint  against a bare Qt window of the same size showing a ready-made
#                              picture decoded from a PNG file (the build's backdrop)   (at most 1.2x)
#   export to PDF              (DVD cover with its photo) against cdlabelgen writing a DVD cover
#                              as PostScript                                  (at most 1.5x; aim 1.0x)
#   film show                  against a bare core program that reads one file        (at most 1.5x)
#   film show                  in a library of 20 000 films against one of 3          (at most 1.5x)
# The bare reader is also run carrying every library pochetto is linked with: what loading them
# costs on its own. cdlabelgen is only a yardstick, never needed by the program (scripts/install-deps.sh
# bench installs it). The machine's load is printed with the figures: they mean little without it.
# Usage: bench/startup_commands.sh BUILD_DIR   (the folder holding pochetto and bench/)
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
pochetto="$build/pochetto"
bare="$build/bench/bare_reader"
bare_linked="$build/bench/bare_reader_linked"
bare_window="$build/bench/bare_window"
picture="$build/bench/backdrop.png"
for file in "$pochetto" "$bare" "$bare_linked" "$bare_window" "$picture"; do
  [ -e "$file" ] || { echo "missing: $file (build the benchmarks first)" >&2; exit 1; }
done
for program in hyperfine cdlabelgen; do
  command -v "$program" >/dev/null || { echo "missing: $program (scripts/install-deps.sh bench)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
small="$work/small"
large="$work/large"
settings="$work/settings.ini"
: >"$settings"
"$pochetto" --data-dir "$small" film list >/dev/null
"$pochetto" --data-dir "$large" film list >/dev/null
python3 - "$large/movies" <<'PY'
import sys
for i in range(20000):
    with open(f"{sys.argv[1]}/FILM NUMERO {i}.Film", "wb") as f:
        f.write(b"FILM NUMERO %d\r\nQuelqu'un\r\n1999\r\n" % i)
PY
film="$small/movies/NOSFERATU.Film"
[ -f "$film" ] || { echo "the sample film is missing: $film" >&2; exit 1; }
eps=$(ls /usr/share/cdlabelgen/dvdlogo.eps 2>/dev/null || true)

# Every program started the same way: no display (the window ends at its first paint), a runtime
# folder of its own so that Qt has nothing to warn about.
export QT_QPA_PLATFORM=offscreen POCHETTO_EXIT_AT_FIRST_PAINT=1 XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
hyperfine --shell=none --warmup 3 --runs "${RUNS:-30}" --style basic --export-json "$work/times.json" \
  -n bare_window "$bare_window $picture" \
  -n window "$pochetto --data-dir $small --settings $settings" \
  -n export_pdf "$pochetto --data-dir $small --settings $settings export NOSFERATU --format dvd --output $work/cover.pdf" \
  -n cdlabelgen "cdlabelgen --create-dvd-outside -c NOSFERATU -s Murnau -i Schreck%Wangenheim%Granach ${eps:+-e $eps} -o $work/cover.ps" \
  -n bare "$bare $film" \
  -n bare_linked "$bare_linked $film" \
  -n show "$pochetto --data-dir $small film show NOSFERATU" \
  -n show_20000 "$pochetto --data-dir $large film show NOSFERATU" \
  >/dev/null
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

python3 - "$work/times.json" "$load_before" "$load_after" "$(nproc)" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
print(f"  machine load (1, 5, 15 min): {sys.argv[2]} before, {sys.argv[3]} after; {sys.argv[4]} processors")
# Wall time as the user waits for it, and the processor time it costs: on a machine shared with
# other work the second moves less.
wall = {name: r["median"] * 1000 for name, r in results.items()}
cpu = {name: (r["user"] + r["system"]) * 1000 for name, r in results.items()}
for name in results:
    print(f"  {name:<12} {wall[name]:8.1f} ms wall (median) {cpu[name]:8.1f} ms processor (mean)")
goals = [
    ("window's first paint / bare window with a PNG", "window", "bare_window", 1.2),
    ("export PDF / cdlabelgen (aim 1.0x)", "export_pdf", "cdlabelgen", 1.5),
    ("film show / bare core reader", "show", "bare", 1.5),
    ("film show, 20 000 films / 3 films", "show_20000", "show", 1.5),
    ("bare reader with pochetto's libraries / bare", "bare_linked", "bare", None),
]
for label, a, b, goal in goals:
    ratio = wall[a] / wall[b]
    verdict = "" if goal is None else (f"goal {goal:.1f}x: " + ("met" if ratio <= goal else "MISSED"))
    print(f"  {label:<46} {ratio:5.2f}x wall {cpu[a] / cpu[b]:5.2f}x processor  {verdict}")
PY
