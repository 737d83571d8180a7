#!/usr/bin/env bash
# Whole-process figures: each one times a nocta command against a reference
# command on the same machine in the same run and prints the ratio of their
# median wall times, with the target it should meet.  hyperfine does the
# timing when it is installed (warm-up runs, then many runs); otherwise a
# plain loop of runs does.
#
#   bench/whole_process.sh [nocta binary]
#     (default: build-run/src/app/nocta, else build/src/app/nocta)
#   NOCTA_BENCH_RUNS   runs of each command (default 300)
#   NOCTA_BENCH_TIMER  hyperfine or loop (default: hyperfine when installed)
#
# A new figure is one line at the end: figure NAME TARGET REFERENCE SUBJECT.
# TARGET "<=2" asks subject/reference to be at most 2 ("at most twice the
# time"), ">=500" asks reference/subject to be at least 500 ("500 times
# faster").  The commands are shell text run with $work as the working
# directory; fresh_data_dir gives a copy of the bundled data directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${NOCTA_BENCH_RUNS:-300}

nocta=${1:-}
if [[ -z $nocta ]]; then
  for candidate in "$root/build-run/src/app/nocta" "$root/build/src/app/nocta"; do
    [[ -x $candidate ]] && { nocta=$candidate; break; }
  done
fi
if [[ -z $nocta || ! -x $nocta ]]; then
  echo "whole_process: no nocta binary; build one (scripts/run-nocta --version) or name it" >&2
  exit 2
fi
nocta=$(cd "$(dirname "$nocta")" && pwd)/$(basename "$nocta")

work=$(mktemp -d "${TMPDIR:-/tmp}/nocta-whole-process.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# A copy of the bundled data directory for figures that need one.
fresh_data_dir() {
  local dir="$work/data.$RANDOM$RANDOM"
  cp -r "$root/data" "$dir"
  echo "$dir"
}

# The reference of the start-up figure: a C++ hello-world built the ordinary
# way (g++ -O2, libstdc++ linked dynamically).
printf '#include <iostream>\nint main() { std::cout << "hello, world\\n"; }\n' >hello.cpp
g++ -O2 hello.cpp -o hello

# Without hyperfine: each command run in a loop, the median taken.
loop_median() {
  local cmd=$1 n=$2 i t0 t1
  : >loop.txt
  for ((i = 0; i < n; i++)); do
    t0=$(date +%s%N)
    sh -c "$cmd" >/dev/null 2>&1 </dev/null || true
    t1=$(date +%s%N)
    echo $((t1 - t0)) >>loop.txt
  done
  median <loop.txt | awk '{ printf "%.9f", $1 / 1e9 }'
}

timer=${NOCTA_BENCH_TIMER:-}
if [[ -z $timer ]]; then
  timer=loop
  command -v hyperfine >/dev/null 2>&1 && timer=hyperfine
fi
printf 'Whole-process figures (%s, %d runs of each command in 5 alternating rounds, median wall time)\n' "$timer" "$runs"
printf '%-44s %10s %10s %8s %8s  %s\n' figure subject reference ratio target verdict

# One round: the median wall times in seconds of subject and reference.
round() {
  local subject=$1 reference=$2 n=$3
  if [[ $timer == hyperfine ]]; then
    # Plain commands are started directly; those with redirections or pipes
    # through the shell, whose own start hyperfine then subtracts.
    local shell=(--shell=none)
    [[ "$subject$reference" == *[\<\>\|\;\&]* ]] && shell=()
    if ! hyperfine "${shell[@]}" --warmup 10 --runs "$n" --style none --export-csv times.csv \
      "$subject" "$reference" >hyperfine.log 2>&1; then
      cat hyperfine.log >&2
      return 1
    fi
    awk -F, 'NR > 1 { printf "%s ", $4 } END { print "" }' times.csv
  else
    echo "$(loop_median "$subject" "$n") $(loop_median "$reference" "$n")"
  fi
}

median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# The runs are split into rounds that alternate subject and reference, so
# that a change of the machine's load falls on both; the figure is the
# median of the rounds' ratios.
rounds=5
figure() {
  local name=$1 target=$2 reference=$3 subject=$4 ts tr i verdict ratio
  : >rounds.txt
  for ((i = 0; i < rounds; i++)); do round "$subject" "$reference" $(((runs + rounds - 1) / rounds)) >>rounds.txt; done
  ts=$(awk '{ print $1 }' rounds.txt | median)
  tr=$(awk '{ print $2 }' rounds.txt | median)
  if [[ $target == '>='* ]]; then
    ratio=$(awk '{ print $2 / $1 }' rounds.txt | median | awk '{ printf "%.1f", $1 }')
    verdict=$(awk -v x="$ratio" -v t="${target#>=}" 'BEGIN { print (x >= t ? "met" : "MISSED") }')
  else
    ratio=$(awk '{ print $1 / $2 }' rounds.txt | median | awk '{ printf "%.2f", $1 }')
    verdict=$(awk -v x="$ratio" -v t="${target#<=}" 'BEGIN { print (x <= t ? "met" : "MISSED") }')
  fi
  printf '%-44s %8.2fms %8.2fms %8s %8s  %s\n' "$name" "$(awk -v t="$ts" 'BEGIN { print t * 1000 }')" \
    "$(awk -v t="$tr" 'BEGIN { print t * 1000 }')" "$ratio" "$target" "$verdict"
}

# Shared libraries a command loads, as the dynamic loader traces them.
libraries() { LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -c 'calling init:' || true; }

figure "nocta --version / C++ hello-world" "<=2" "$work/hello" "$nocta --version"
printf 'Shared libraries loaded: nocta --version %s, C++ hello-world %s\n' \
  "$(libraries "$nocta" --version)" "$(libraries "$work/hello")"

# The minima planner: the whole bundled catalogue (42 stars) over a year,
# as a table, against one star's minima table of the menu (choice 4) over
# the same year; both with the year files built (the planner's last night
# takes its Moon from 2028's first record).
planner_data=$(fresh_data_dir)
NOCTA_TODAY=2027-06-01 "$nocta" --data-dir "$planner_data" minima --from 2027-01-01 --to 2027-12-31 >/dev/null 2>&1
figure "nocta minima: 42 stars, 1 year / choice 4" "<=5" \
  "printf '4\\nt%s.txt\\nw\\nbet per\\n9\\n' \$\$ | NOCTA_TODAY=2027-06-01 $nocta --data-dir $planner_data >/dev/null" \
  "$nocta --data-dir $planner_data minima --from 2027-01-01 --to 2027-12-31 >/dev/null"
figure "the same as CSV / choice 4" "<=5" \
  "printf '4\\nt%s.txt\\nw\\nbet per\\n9\\n' \$\$ | NOCTA_TODAY=2027-06-01 $nocta --data-dir $planner_data >/dev/null" \
  "$nocta --data-dir $planner_data minima --from 2027-01-01 --to 2027-12-31 --format csv >/dev/null"
