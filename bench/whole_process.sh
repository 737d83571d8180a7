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
# faster"), "-" sets none (the ratio subject/reference is shown).  The
# commands are shell text run with $work as the working directory;
# fresh_data_dir gives a copy of the bundled data directory.  A subject
# holding {n} is run once for each n = 1, 2, ... (an answer file and an
# output file of its own each run, where a table refuses a file already
# there), with no command between its runs.  Variables set before the call:
# subject_prepare, a command run before each run of the subject and not
# timed (for a subject of many milliseconds: a command run just before a
# start of a few milliseconds slows it by a fraction); subject_cleanup, run
# after each round of the subject; subject_runs and reference_runs, the runs
# of each (default NOCTA_BENCH_RUNS; fewer for a reference of a second or
# more).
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

timer=${NOCTA_BENCH_TIMER:-}
if [[ -z $timer ]]; then
  timer=loop
  command -v hyperfine >/dev/null 2>&1 && timer=hyperfine
fi
printf 'Whole-process figures (%s, %d runs of each command unless a figure says fewer, in 5 alternating rounds, median wall time)\n' "$timer" "$runs"
printf '%-44s %10s %10s %8s %8s  %s\n' figure subject reference ratio target verdict

median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# The median wall time in seconds of n runs of a command; prepare, when
# given, runs before each run and is not timed.  A command holding {n} is
# run once for each n = 1..n.
timed() {
  local cmd=$1 n=$2 prepare=${3:-} i t0 t1
  if [[ $timer == hyperfine ]]; then
    # Plain commands are started directly; those with redirections or pipes
    # through the shell, whose own start hyperfine then subtracts (a command
    # that begins with exec replaces the shell instead of being forked by it).
    local shell=(--shell=none) prep=() each=(--warmup $((n < 10 ? 1 : 10)) --runs "$n")
    [[ $cmd == *[\<\>\|\;\&]* ]] && shell=()
    [[ -n $prepare ]] && prep=(--prepare "$prepare")
    # One run of each n: hyperfine's parameter scan, one row each.
    [[ $cmd == *'{n}'* ]] && each=(--warmup 0 --runs 1 -P n 1 "$n")
    if ! hyperfine "${shell[@]}" "${prep[@]}" "${each[@]}" --style none \
      --export-csv times.csv "$cmd" >hyperfine.log 2>&1; then
      cat hyperfine.log >&2
      return 1
    fi
    awk -F, 'NR > 1 { print $4 }' times.csv | median | awk '{ printf "%s", $1 }'
  else
    : >loop.txt
    for ((i = 1; i <= n; i++)); do
      [[ -n $prepare ]] && sh -c "$prepare" >/dev/null 2>&1
      t0=$(date +%s%N)
      sh -c "${cmd//\{n\}/$i}" >/dev/null 2>&1 </dev/null || true
      t1=$(date +%s%N)
      echo $((t1 - t0)) >>loop.txt
    done
    median <loop.txt | awk '{ printf "%.9f", $1 / 1e9 }'
  fi
}

# The runs are split into rounds that alternate subject and reference, so
# that a change of the machine's load falls on both; the figure is the
# median of the rounds' ratios.
rounds=5
figure() {
  local name=$1 target=$2 reference=$3 subject=$4 ts tr i verdict ratio
  local ns=$(((${subject_runs:-$runs} + rounds - 1) / rounds)) nr=$(((${reference_runs:-$runs} + rounds - 1) / rounds))
  : >rounds.txt
  for ((i = 0; i < rounds; i++)); do
    ts=$(timed "$subject" "$ns" "${subject_prepare:-}")
    [[ -n ${subject_cleanup:-} ]] && sh -c "$subject_cleanup"
    echo "$ts $(timed "$reference" "$nr")" >>rounds.txt
  done
  ts=$(awk '{ print $1 }' rounds.txt | median)
  tr=$(awk '{ print $2 }' rounds.txt | median)
  if [[ $target == '>='* ]]; then
    ratio=$(awk '{ print $2 / $1 }' rounds.txt | median | awk '{ printf "%.1f", $1 }')
    verdict=$(awk -v x="$ratio" -v t="${target#>=}" 'BEGIN { print (x >= t ? "met" : "MISSED") }')
  else
    ratio=$(awk '{ print $1 / $2 }' rounds.txt | median | awk '{ printf "%.2f", $1 }')
    verdict=-
    [[ $target == '<='* ]] && verdict=$(awk -v x="$ratio" -v t="${target#<=}" 'BEGIN { print (x <= t ? "met" : "MISSED") }')
  fi
  printf '%-44s %8.2fms %8.2fms %8s %8s  %s\n' "$name" "$(awk -v t="$ts" 'BEGIN { print t * 1000 }')" \
    "$(awk -v t="$tr" 'BEGIN { print t * 1000 }')" "$ratio" "$target" "$verdict"
}

# Shared libraries a command loads, as the dynamic loader traces them.
libraries() { LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -c 'calling init:' || true; }

figure "nocta --version / C++ hello-world" "<=2" "$work/hello" "$nocta --version"
printf 'Shared libraries loaded: nocta --version %s, C++ hello-world %s\n' \
  "$(libraries "$nocta" --version)" "$(libraries "$work/hello")"

# The minima table of choice 4 for Algol over one year, its year file there,
# against astroplan's plan of the same star, year and rule
# (bench/astroplan_plan.py, Debian's python3-astroplan: scripts/setup bench).
year=2027
tables=$(fresh_data_dir)
for ((i = 1; i <= runs; i++)); do printf '4\nalgol-%d.txt\nw\nbet Per\n\n' $i >table-$i.in; done
NOCTA_TODAY=$year-06-01 "$nocta" --data-dir "$tables" <table-1.in >/dev/null 2>&1 # makes the year file
rm -f algol-*.txt
if /usr/bin/python3 -c 'import astroplan' 2>/dev/null; then
  subject_cleanup="rm -f $work/algol-*.txt" reference_runs=15 \
    figure "choice 4, Algol, one year / astroplan's plan" ">=500" \
    "exec /usr/bin/python3 $root/bench/astroplan_plan.py $tables 'bet Per' $year >/dev/null" \
    "NOCTA_TODAY=$year-06-01 exec $nocta --data-dir $tables <table-{n}.in >/dev/null"
else
  echo "choice 4 / astroplan: no astroplan for /usr/bin/python3 (scripts/setup bench)"
fi

# The same table with its year file made first (fresh each run), and the
# date converter's session of the README, against the hello-world.
subject_prepare="rm -f $work/algol-1.txt $tables/$year" \
  figure "choice 4 making its year file / C++ hello-world" "-" "$work/hello" \
  "NOCTA_TODAY=$year-06-01 exec $nocta --data-dir $tables <table-1.in >/dev/null"
printf '6\n51234.6538\n12,12,2001\n0,0,0\n\n\n' >converter.in
figure "the README's converter session / C++ hello-world" "-" "$work/hello" \
  "exec $nocta --data-dir $tables <converter.in >/dev/null"

# The minima planner: the whole bundled catalogue (42 stars) over the same
# year, as a table and as CSV, against that minima table of one star; the
# year files there (the last night's Moon is in the next year's first
# record).  The table's answer files name its output files, which the
# cleanup after each round of the planner removes before the table's round.
NOCTA_TODAY=$year-06-01 "$nocta" --data-dir "$tables" minima --from $year-01-01 --to $year-12-31 >/dev/null 2>&1
subject_cleanup="rm -f $work/algol-*.txt" \
  figure "nocta minima, 42 stars, one year / choice 4" "<=5" \
  "NOCTA_TODAY=$year-06-01 exec $nocta --data-dir $tables <table-{n}.in >/dev/null" \
  "exec $nocta --data-dir $tables minima --from $year-01-01 --to $year-12-31 >/dev/null"
subject_cleanup="rm -f $work/algol-*.txt" \
  figure "the same as CSV / choice 4" "<=5" \
  "NOCTA_TODAY=$year-06-01 exec $nocta --data-dir $tables <table-{n}.in >/dev/null" \
  "exec $nocta --data-dir $tables minima --from $year-01-01 --to $year-12-31 --format csv >/dev/null"

# The time of minimum of a 1,000-point light curve: Kwee and van Woerden's,
# and the model fit with its 1,000-sample bootstrap (target: under 1 s).
if /usr/bin/python3 -c "import numpy" 2>/dev/null; then
  /usr/bin/python3 "$root/tools/synthetic_eclipse.py" --cadence 14 --noise 0.002 >"$work/curve.csv"
  figure "nocta timing, KvW of 1,000 points / C++ hello-world" "-" "$work/hello" \
    "exec $nocta timing $work/curve.csv >/dev/null"
  subject_runs=20 reference_runs=20 \
    figure "nocta timing --method model, 1,000 points, 1,000 bootstrap samples / C++ hello-world" "-" "$work/hello" \
    "exec $nocta timing $work/curve.csv --method model >/dev/null"
else
  echo "nocta timing: no numpy for /usr/bin/python3 to make the light curve (scripts/setup test)"
fi
# nocta oc: 10,000 minima of RZ Cas over 25,000 cycles (a quadratic O - C
# and 35 s of noise) read, fitted linear and quadratic, written as CSV and
# plotted to PNG; the target is 0.2 s as a whole process.
awk 'BEGIN { srand(7); print "hjd,sigma_days,type,source";
  for (i = 0; i < 10000; i++) { e = i * 2.5;
    printf "%.7f,0.000200,%s,bench\n", 2452500.5810 + 1.1952514 * e + 0.001 + 1e-10 * e * e + (rand() - 0.5) * 0.0004,
      (i % 2 ? "s" : "p") } }' >oc-minima.csv
figure "nocta oc, 10,000 minima fitted, plotted / C++ hello-world" "-" "$work/hello" \
  "exec $nocta --data-dir $tables oc 'RZ Cas' oc-minima.csv --quadratic --format csv --plot oc.png >/dev/null"
# The night plan's page of a month of the whole catalogue (the target: at
# most 100 ms, and a file of at most 1 MB), December's long nights, against
# the minima planner's JSON of the same month.
"$nocta" --data-dir "$tables" plan --from $year-12-01 --to $year-12-31 --out plan-month.html >/dev/null 2>&1
echo "nocta plan, December $year: $(stat -c %s plan-month.html) bytes (the target: at most 1,000,000)"
figure "nocta plan, 42 stars, one month / minima JSON" "-" \
  "exec $nocta --data-dir $tables minima --from $year-12-01 --to $year-12-31 --format json >/dev/null" \
  "exec $nocta --data-dir $tables plan --from $year-12-01 --to $year-12-31 --out $work/plan-month.html"
# The planner's scale: one star over the year against the hello-world, then
# synthetic catalogues of 4,200 and 50,000 stars (tools/synthetic_catalogue.py)
# over the year, and the other formats against CSV at 50,000 stars.
figure "nocta minima 'bet Per', one year / C++ hello-world" "<=1.5" "$work/hello" \
  "exec $nocta --data-dir $tables minima 'bet Per' --from $year-01-01 --to $year-12-31 --format csv >/dev/null"
for stars in 4200 50000; do
  /usr/bin/python3 "$root/tools/synthetic_catalogue.py" $stars >"$work/synthetic-$stars.dat"
done
big="exec $nocta --data-dir $tables minima --catalogue $work/synthetic-50000.dat --from $year-01-01 --to $year-12-31"
subject_runs=5 reference_runs=5 \
  figure "nocta minima, 4,200 stars, one year, CSV / 42 stars" "-" \
  "exec $nocta --data-dir $tables minima --from $year-01-01 --to $year-12-31 --format csv >/dev/null" \
  "exec $nocta --data-dir $tables minima --catalogue $work/synthetic-4200.dat --from $year-01-01 --to $year-12-31 --format csv >/dev/null"
for format in json ics text; do
  subject_runs=5 reference_runs=5 \
    figure "50,000 stars, one year, $format / CSV" "<=2" "$big --format csv >/dev/null" "$big --format $format >/dev/null"
done

# A star looked up by name in a catalogue of 100,000 (the target: at most
# 0.5 s as a whole process), and the whole catalogue over one night.
/usr/bin/python3 "$root/tools/synthetic_catalogue.py" 100000 >"$work/synthetic-100000.dat"
huge="exec $nocta --data-dir $tables minima --catalogue $work/synthetic-100000.dat --from $year-01-12 --format csv"
subject_runs=20 reference_runs=20 \
  figure "minima SYN050000, 100,000 stars, one night / C++ hello-world" "-" "$work/hello" "$huge SYN050000 >/dev/null"
subject_runs=20 reference_runs=20 \
  figure "100,000 stars, one night, CSV / C++ hello-world" "-" "$work/hello" "$huge >/dev/null"

# Peak memory (GNU time's maximum resident set) of the 42 stars over every
# served year, 1988-2099, in every format, against CSV's (the target: at
# most 2x); the year files made first.
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
if [[ -x /usr/bin/time ]]; then
  every="$nocta --data-dir $tables minima --from 1988-01-01 --to 2099-12-31"
  $every --format csv >/dev/null 2>&1
  csv_kb=$(peak_kb $every --format csv)
  for format in csv text wide json ics; do
    kb=$(peak_kb $every --format $format)
    printf '42 stars, 1988-2099, %-4s peak memory %6.1f MB, %5.2f x CSV (target <= 2)  %s\n' "$format" \
      "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" "$(awk -v k="$kb" -v c="$csv_kb" 'BEGIN { print k / c }')" \
      "$(awk -v k="$kb" -v c="$csv_kb" 'BEGIN { print (k <= 2 * c ? "met" : "MISSED") }')"
  done
else
  echo "peak memory: no /usr/bin/time (Debian's time package)"
fi
