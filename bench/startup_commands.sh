#!/usr/bin/env bash
# Start-up of the commands, whole processes side by side in one hyperfine run, printed as ratios:
#   film show        against a bare core program that reads one file     (goal: at most 1.5x)
#   film show        in a library of 20 000 films against one of 3        (goal: at most 1.5x)
#   export to PDF    (DVD cover with its photo) against cdlabelgen writing a DVD cover as
#                    PostScript                                          (goal: at most 1.0x)
# The bare program is also run carrying every library pochetto is linked with: what loading them
# costs on its own. cdlabelgen is only a yardstick: installed here when missing, never needed by
# the program.
# Usage: bench/startup_commands.sh BUILD_DIR   (the folder holding pochetto and bench/bare_reader)
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
pochetto="$build/pochetto"
bare="$build/bench/bare_reader"
bare_linked="$build/bench/bare_reader_linked"
for program in "$pochetto" "$bare" "$bare_linked"; do
  [ -x "$program" ] || { echo "missing: $program (build the benchmarks first)" >&2; exit 1; }
done

missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v cdlabelgen >/dev/null || missing+=(cdlabelgen)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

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

hyperfine --shell=none --warmup 3 --runs "${RUNS:-30}" --style basic --export-json "$work/times.json" \
  -n bare "$bare $film" \
  -n bare_linked "$bare_linked $film" \
  -n show "$pochetto --data-dir $small film show NOSFERATU" \
  -n show_20000 "$pochetto --data-dir $large film show NOSFERATU" \
  -n export_pdf "$pochetto --data-dir $small --settings $settings export NOSFERATU --format dvd --output $work/cover.pdf" \
  -n cdlabelgen "cdlabelgen --create-dvd-outside -c NOSFERATU -s Murnau -i Schreck%Wangenheim%Granach ${eps:+-e $eps} -o $work/cover.ps" \
  >/dev/null

python3 - "$work/times.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
# Wall time as the user waits for it, and the processor time it costs: on a machine shared with
# other work the second moves less.
wall = {name: r["median"] * 1000 for name, r in results.items()}
cpu = {name: (r["user"] + r["system"]) * 1000 for name, r in results.items()}
for name in results:
    print(f"  {name:<12} {wall[name]:8.1f} ms wall (median) {cpu[name]:8.1f} ms processor (mean)")
goals = [
    ("film show / bare core reader", "show", "bare", 1.5),
    ("film show, 20 000 films / 3 films", "show_20000", "show", 1.5),
    ("export PDF / cdlabelgen", "export_pdf", "cdlabelgen", 1.0),
    ("bare reader with pochetto's libraries / bare", "bare_linked", "bare", None),
]
for label, a, b, goal in goals:
    ratio = wall[a] / wall[b]
    verdict = "" if goal is None else (f"goal {goal:.1f}x: " + ("met" if ratio <= goal else "MISSED"))
    print(f"  {label:<46} {ratio:5.2f}x wall {cpu[a] / cpu[b]:5.2f}x processor  {verdict}")
PY
