#!/usr/bin/env bash
# Runs a broad scripted set of menu sessions and commands with two nocta
# binaries and tells which cases differ: stdout, stderr, exit status, every
# file written in the working directory (chart pages by bytes) and every
# file of the data directory (year files, tmp).  A restructuring should show
# no difference at all.
#
#   tools/compare_runs.sh OLD NEW [--keep] [--only PATTERN]
#
# OLD and NEW are nocta binaries.  Each case runs in a scratch data directory
# filled from this tree's data/ (so both binaries read the same files), with
# NOCTA_TODAY fixed and no display.  Both binaries run their cases at the same
# paths, one after the other, so that messages naming files compare equal.
# --keep leaves the runs in the scratch directory it names; --only runs the
# cases whose names match the extended regular expression PATTERN.
# Status: 0 when every case is the same, 1 when one differs, 2 for usage.
set -euo pipefail

usage() { echo "usage: $0 OLD NEW [--keep] [--only PATTERN]" >&2; exit 2; }
[[ $# -ge 2 ]] || usage
OLD=$(realpath "$1")
NEW=$(realpath "$2")
shift 2
KEEP=0
ONLY=''
while [[ $# -gt 0 ]]; do
    case $1 in
        --keep) KEEP=1 ;;
        --only) ONLY=${2:?}; shift ;;
        *) usage ;;
    esac
    shift
done
for b in "$OLD" "$NEW"; do [[ -x $b ]] || { echo "$0: $b is no executable" >&2; exit 2; }; done

TREE=$(cd "$(dirname "$0")/.." && pwd)
SEED=$TREE/data
FIXTURES=$TREE/tests/dialogues/fixtures
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/nocta-compare-XXXXXX")
if [[ $KEEP == 0 ]]; then trap 'rm -rf "$SCRATCH"' EXIT; fi
JOBS=${NOCTA_JOBS:-$(nproc)}

# ---------------------------------------------------------------------------
# The cases: one line each, NAME|CONF|CATALOGUE|TODAY|STDIN|ARGS.
#   CONF      conf.dat's text with \n for line ends, or - for the bundled one
#   CATALOGUE - bundled, fixture (tests/dialogues/fixtures), or a text with \n
#   STDIN     the answers typed, with \n for Enter (printf %b)
#   ARGS      the command line after the binary, split by the shell (eval)
# ---------------------------------------------------------------------------
HOME_SITE='49.5, -20.0, 1\n10\n1\n20\n'
SOUTH='-33.9, -18.4, 2\n10\n1\n20\n'
WEST='35.2, 111.66, -7\n8\n1\n25\n'
POLAR='69.6, -18.9, 1\n10\n1\n15\n'
EQUATOR='0.5, -36.8, 3\n12\n1\n30\n'
NOFRAME='49.5, -20.0, 1\n10\n0\n20\n'
NOEPOCH=' RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n No Epoch   2.81542 69.63428            1.1952514 .085\n flat Dra  16.93838+52.69844\n'
BADCAT=' RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n Bad Ra    27.00000 69.63428 52500.5810  1.1952514 .085\n'

cases() {
    local site name conf
    # The menu at several sites: the nightly report and charts, the next day,
    # another date, tomorrow.
    for site in HOME_SITE SOUTH WEST POLAR EQUATOR NOFRAME; do
        conf=${!site}
        echo "menu1-$site|$conf|-|2026-12-21|1\n\n\n\n\n\n\n\n\nn\n9\n|"
        echo "menu1-$site-june|$conf|-|2026-12-21|1\nn\n21,6,2027\n\n\n\n\n\n\n\nt\n\n\n\n\n\n\n\ny\n21,12,2026\n\n\n\n\n\n\n\nn\n9\n|"
        echo "menu1-$site-tomorrow|$conf|fixture|2026-03-20|1\n\n\n\n\nt\n\n\n\nn\n9\n|"
        echo "menu2-$site|$conf|-|2026-03-01|2\n\n\n\n\n\n\n\n\n9\n|"
        echo "menu3-$site|$conf|-|2026-01-10|3\ntable.txt\n\n\nrz cas\n9\n|"
        echo "menu3-$site-year|$conf|fixture|2027-05-01|3\ntable.txt\nw\nbet per\n9\n|"
        echo "menu4-$site|$conf|-|2026-01-10|4\ntable.txt\n\nn\n1,4,2026\nrz cas\n9\n|"
        echo "menu4-$site-year|$conf|fixture|2027-05-01|4\ntable.txt\nw\nu cep\n9\n|"
        echo "menu5-$site|$conf|fixture|2026-01-10|5\nrep.txt\n5,2,2001\n19,30,0\nbet per\n0\n9\n|"
        echo "menu5-$site-jd|$conf|fixture|2026-01-10|5\nrep.txt\n61418.41667\nv pup\n0\n9\n|"
    done
    # Menu choice 1 over a year boundary and at the ends of the served years.
    echo "menu1-newyear|-|-|2026-12-31|1\n\n\n\n\n\n\n\n\n\n\ny\n\n\n\n\n\n\n\n\n\nn\n9\n|"
    echo "menu1-2028|-|fixture|2028-02-29|1\n\n\n\n\n\nn\n9\n|"
    echo "menu1-1988|-|fixture|1988-01-01|1\n\n\n\n\n\nn\n9\n|"
    echo "menu1-2098|-|fixture|2098-12-31|1\n\n\n\n\n\nn\n9\n|"
    echo "menu1-noepoch|-|$NOEPOCH|2026-12-21|1\n\n\n\n\nn\n9\n|"
    echo "menu2-2099|-|-|2099-06-01|2\n9\n|"
    echo "menu2-1987|-|-|1987-06-01|2\n9\n|"
    echo "menu2-noepoch|-|$NOEPOCH|2026-06-01|2\n\n\n9\n|"
    echo "menu3-noepoch|-|$NOEPOCH|2026-01-10|3\ntable.txt\n\n\nno epoch\n9\n|"
    echo "menu4-noepoch|-|$NOEPOCH|2026-01-10|4\ntable.txt\n\n\nno epoch\n9\n|"
    echo "menu3-nostar|-|-|2026-01-10|3\ntable.txt\n\n\nno such\n9\n|"
    echo "menu3-flat|-|fixture|2026-01-10|3\ntable.txt\n\n\nflat dra\n9\n|"
    echo "menu4-taken|-|-|2026-01-10|4\ntaken.txt\nno/such.txt\nnew.txt\nw\nrz cas\n9\n|"
    echo "menu5-blanks|-|fixture|2026-01-10|5\nrep.txt\n5,2,2001\n19,30,0\nbet  per\n0\n9\n|"
    echo "menu5-low|-|fixture|2026-01-10|5\nrep.txt\n5,2,2001\n12,0,0\nv pup\n0\n9\n|"
    echo "menu5-midnight|-|fixture|2026-01-10|5\nrep.txt\n1,1,2000\n23,59,59.999\nu cep\n0\n9\n|"
    # The date converter: Julian dates, calendar dates, times at the edges.
    echo "menu6|-|-|2026-01-10|6\n51234.6538\n12,12,2001\n0,0,0\n1,1,2000\n23,59,59.999\n28,2,2000\n12,0,0\n29,2,2100\n1,3,1904\n6,30,0\n16480.5\n88128.4999\n51234\n\n9\n|"
    echo "menu6-clock|-|-|2026-01-10|6\n1,1,2000\n24,30,0\n1,1,2000\n0,60,0\n1,1,2000\n23,60,60\n1,1,2000\n-1,0,0\n\n9\n|"
    echo "menu6-bad|-|-|2026-01-10|6\nabc\n32,1,2000\n1,13,2000\n31,12,1903\n1,1,1904\n1, 1\n2000\n0 0 0\n99999.9\n\n9\n|"
    echo "menu-letters|-|-|2026-01-10|x\nq\n6\n\n7\n|"
    echo "menu-eof|-|-|2026-01-10|1\n|"
    echo "menu-eof5|-|fixture|2026-01-10|5\nrep.txt\n5,2,2001\n|"
    echo "menu-blank|-|-|2026-01-10| 1\n|"
    echo "menu-charts|-|fixture|2026-12-21|1\n\n\n\n\n\nn\n2\n\n\n\n9\n|--charts pages"
    echo "first-run|none|-|2026-12-21|1\n\n\n\n\n\n\n\n\nn\n9\n|"
    # Faults in the data files.
    echo "fault-conf|49.5 -20\n|-|2026-12-21|1\n\n\n9\n|"
    echo "fault-conf-empty||-|2026-12-21|6\n\n9\n|"
    echo "fault-catalogue|-|$BADCAT|2026-12-21|1\n\n\n\n\nn\n9\n|"
    echo "fault-catalogue-cli|-|$BADCAT|2026-12-21||minima --from 2026-12-21"
    echo "fault-catalogue-check|-|$BADCAT|2026-12-21||catalogue check"
    echo "fault-catalogue-check-json|-|$BADCAT|2026-12-21||catalogue check --format json"
    echo "fault-catalogue-list|-|$BADCAT|2026-12-21||catalogue list"
    # The commands, in each of their formats, at several sites and dates.
    local f
    for f in text csv json ics; do
        echo "minima-$f|-|-|2026-12-21||minima --from 2026-12-21 --to 2026-12-24 --format $f"
        echo "minima-mid-$f|-|-|2026-12-21||minima --from 2027-06-01 --to 2027-06-03 --rule mid --format $f --site Flagstaff"
        echo "tonight-$f|-|-|2026-12-21||tonight --format $f"
    done
    echo "minima-partial|-|-|2026-12-21||minima --from 2026-12-21 --to 2026-12-28 --rule partial --min-fraction 0.3"
    echo "minima-names|-|-|2026-12-21||minima --from 2026-12-01 --to 2026-12-31 'rz cas' 'bet  per' 'u cep'"
    echo "minima-latlon|-|-|2026-12-21||minima --from 2026-12-21 --to 2026-12-22 --lat -33.9 --lon 18.4 --tz Africa/Johannesburg --min-altitude 15"
    echo "minima-fixture|-|-|2026-12-21||minima --from 2026-12-21 --to 2026-12-22 --catalogue $FIXTURES/KATALOG.DAT"
    echo "minima-month|-|-|2026-12-21||minima --from 2027-01-01 --to 2027-01-31 --format csv"
    echo "minima-noepoch|-|$NOEPOCH|2026-12-21||minima --from 2026-12-21 --to 2026-12-31"
    echo "minima-polar|$POLAR|-|2026-06-21||minima --from 2026-06-21 --to 2026-06-22"
    echo "tonight-west|$WEST|-|2026-12-21||tonight 'rz cas'"
    echo "tonight-tomorrow|-|-|2026-12-21||minima --from tomorrow"
    for f in text json; do
        echo "night-$f|-|-|2026-12-21||night --format $f"
        echo "night-june-$f|-|-|2026-12-21||night 2027-06-21 --format $f"
        echo "night-polar-$f|$POLAR|-|2026-12-21||night 2026-06-21 --format $f"
        echo "night-polarwinter-$f|$POLAR|-|2026-12-21||night 2026-12-21 --format $f"
        echo "night-south-$f|-|-|2026-12-21||night 2027-03-20 --lat -33.9 --lon 18.4 --tz Africa/Johannesburg --format $f"
        echo "night-site-$f|-|-|2026-12-21||night 2027-01-15 --site Flagstaff --format $f"
        echo "convert-$f|-|-|2026-12-21||convert 51234.6538 2451234.6538 2001-12-12 2001-12-12T22:15:30.5 2000-01-01T23:59:59.999Z 1904-01-01 --format $f"
        echo "chart-night-$f|-|fixture|2026-12-21||chart night 2026-12-21 --out pages --format $f"
        echo "chart-year-$f|-|fixture|2026-12-21||chart year 2027 --out pages --format $f"
        echo "catalogue-check-$f|-|-|2026-12-21||catalogue check --format $f"
    done
    echo "night-tomorrow|$EQUATOR|-|2026-12-21||night tomorrow"
    echo "night-tz|-|-|2026-12-21||night 2027-07-01 --tz America/New_York"
    echo "night-2099|-|-|2026-12-21||night 2099-12-31"
    echo "chart-night-south|$SOUTH|-|2026-12-21||chart night 2027-03-20 --out pages"
    echo "chart-night-site|-|-|2026-12-21||chart night --site Flagstaff --out pages"
    for f in text csv json; do
        echo "star-$f|-|fixture|2026-12-21||star 'bet per' --at 2451946.3125 --at 61418.41667 --at 2027-01-12T22:00:00Z --format $f"
        echo "star-observed-$f|-|-|2026-12-21||star 'rz cas' --observed --at 59000.4 --at 60000.51 --format $f"
        echo "catalogue-list-$f|-|-|2026-12-21||catalogue list --format $f"
        echo "catalogue-list-fixture-$f|-|-|2026-12-21||catalogue list $FIXTURES/KATALOG.DAT --format $f"
    done
    echo "star-blanks|-|-|2026-12-21||star 'bet  per' --at 2026-12-21T20:00"
    echo "star-noepoch|-|$NOEPOCH|2026-12-21||star 'no epoch' --at 2026-12-21T20:00 --format json"
    echo "star-site|-|fixture|2026-12-21||star 'v pup' --at 2026-12-21T20:00 --site Flagstaff"
    echo "star-latlon|-|fixture|2026-12-21||star 'u cep' --at 2026-12-21 --lat -33.9 --lon 18.4"
    echo "catalogue-import|-|-|2026-12-21||catalogue import $TREE/tests/cli/fixtures/eb-elements.tsv"
    echo "catalogue-import-csv|-|-|2026-12-21||catalogue import import.csv --skip-refused"
    # What a command line asks wrongly, and moments at the edges.
    echo "usage-none|-|-|2026-12-21||frobnicate"
    echo "usage-help|-|-|2026-12-21||--help"
    echo "usage-minima-help|-|-|2026-12-21||minima --help"
    echo "usage-night-help|-|-|2026-12-21||night --help"
    echo "usage-star-help|-|-|2026-12-21||star --help"
    echo "usage-convert-help|-|-|2026-12-21||convert --help"
    echo "usage-minima-order|-|-|2026-12-21||minima --from 2026-12-24 --to 2026-12-21"
    echo "usage-minima-year|-|-|2026-12-21||minima --from 2100-01-01"
    echo "usage-minima-date|-|-|2026-12-21||minima --from 2026-02-30"
    echo "usage-minima-star|-|-|2026-12-21||minima 'no such'"
    echo "usage-minima-format|-|-|2026-12-21||minima --format xml"
    echo "usage-minima-fraction|-|-|2026-12-21||minima --rule partial --min-fraction 0"
    echo "usage-night-date|-|-|2026-12-21||night 1987-12-31"
    echo "usage-night-lat|-|-|2026-12-21||night --lat 91 --lon 0"
    echo "usage-night-lon|-|-|2026-12-21||night --lat 40"
    echo "usage-night-tz|-|-|2026-12-21||night --tz Mars/Olympus"
    echo "usage-night-site|-|-|2026-12-21||night --site Nowhere"
    echo "usage-star-moment|-|-|2026-12-21||star 'rz cas' --at 2026-13-01"
    echo "usage-star-range|-|-|2026-12-21||star 'rz cas' --at 2100-01-01T00:00"
    echo "usage-star-none|-|-|2026-12-21||star 'no such' --at 2026-12-21"
    echo "usage-star-file|-|-|2026-12-21||star 'rz cas' --at-file moments.txt"
    echo "usage-convert-clock|-|-|2026-12-21||convert 2000-01-01T24:30"
    echo "usage-convert-minute|-|-|2026-12-21||convert 2000-01-01T00:60"
    echo "usage-convert-range|-|-|2026-12-21||convert 1903-12-31 2100-03-01 2100-02-28T23:59:59.999"
    echo "usage-convert-junk|-|-|2026-12-21||convert 12,12,2001 abc 2001-12-12T 2001-12-12T22"
    echo "convert-stdin|-|-|2026-12-21|51234.6538\n\n2001-12-12\nabc\n2000-01-01T24:00\n2099-12-31T23:59:59|convert"
    echo "usage-chart|-|-|2026-12-21||chart"
    echo "usage-chart-year|-|-|2026-12-21||chart year 1987 --out pages"
    echo "usage-catalogue|-|-|2026-12-21||catalogue import"
    echo "fault-import|-|-|2026-12-21||catalogue import no-such.csv"
    echo "fault-tz-site|-|-|2026-12-21||tonight --tz UTC --site Ondrejov --format json"
}

# Files a case's working directory starts with.
prepare_work() {
    printf '%s\n' 'taken' > taken.txt
    printf '%s\n' '# moments' 2451946.3125 '' 2027-01-12T22:00 61418.5 > moments.txt
    printf '%s\n' 'name,ra,dec,epoch,period,half_width' \
        'AB Cas,2:37:35.4,+71:18:40,52501.8810,1.36690,.060' \
        'Too Long Name,1.0,1.0,52500.0,1.0,0.05' \
        'CD Tau,5.29,20.13,2452501.5,3.4351,' > import.csv
}

# Runs one case line with binary $1 in directory $2.
run_case() {
    local bin=$1 dir=$2 line=$3
    local name conf catalogue today input args
    IFS='|' read -r name conf catalogue today input args <<<"$line"
    mkdir -p "$dir/$name/work"
    local data=$dir/$name/data
    if [[ $conf != none ]]; then
        mkdir -p "$data"
        cp "$SEED"/* "$data"/
        [[ $conf == - ]] || printf '%b' "$conf" >"$data/conf.dat"
        case $catalogue in
            -) ;;
            fixture) cp "$FIXTURES/KATALOG.DAT" "$data/KATALOG.DAT" ;;
            *) printf '%b' "$catalogue" >"$data/KATALOG.DAT" ;;
        esac
    fi
    (
        cd "$dir/$name/work"
        prepare_work
        printf '%b' "$input" >../stdin
        local status=0
        eval "set -- $args"
        env -u DISPLAY -u WAYLAND_DISPLAY -u NOCTA_DATA HOME="$dir/$name" NOCTA_TODAY="$today" TZ=UTC \
            timeout 60 "$bin" --data-dir "$data" "$@" <../stdin >../stdout 2>../stderr || status=$?
        echo "$status" >../status
        rm ../stdin
    )
}
export -f run_case prepare_work
export SEED FIXTURES TREE

cases_run() {
    local bin=$1 dir=$2
    mkdir -p "$dir"
    cases | { if [[ -n $ONLY ]]; then grep -E "^[^|]*($ONLY)" || true; else cat; fi; } |
        tr '\n' '\0' | xargs -0 -P "$JOBS" -I{} bash -c 'run_case "$1" "$2" "$3"' _ "$bin" "$dir" {}
}

RUN=$SCRATCH/run
cases_run "$OLD" "$RUN"
mv "$RUN" "$SCRATCH/old"
cases_run "$NEW" "$RUN"
mv "$RUN" "$SCRATCH/new"

differ=0
total=0
for c in "$SCRATCH"/old/*/; do
    name=$(basename "$c")
    total=$((total + 1))
    if ! out=$(diff -r "$SCRATCH/old/$name" "$SCRATCH/new/$name" 2>&1); then
        differ=$((differ + 1))
        echo "DIFFERS: $name"
        # The first lines only; sed reads all of them, so no write is cut.
        sed -n "1,20s/^/    /p" <<<"$out"
    fi
done
echo "$total cases, $differ differ${KEEP:+}"
[[ $KEEP == 1 ]] && echo "runs kept in $SCRATCH (old/ and new/)"
[[ $differ == 0 ]]
