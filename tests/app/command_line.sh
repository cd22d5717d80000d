#!/usr/bin/env bash
# Mistakes on the command line and files that cannot be written end with an error and a non-zero
# exit, never with success and nothing done, nor a run that never ends.
set -uo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ASAN_OPTIONS=detect_leaks=0
failures=0

# expect_failure "what" ARGS...: the game must exit non-zero within the time limit.
expect_failure() {
    local what="$1"; shift
    timeout 60 "$game" --headless --prefs "${prefs:-$dir/prefs.db}" "$@" >/dev/null 2>"$dir/log"
    local rc=$?
    if [ "$rc" -eq 0 ] || [ "$rc" -eq 124 ]; then
        echo "FAILED: $what: exit $rc"; cat "$dir/log"; failures=$((failures + 1))
        return 1
    fi
}

expect_failure "negative frame count" --frames -5
expect_failure "negative seed" --seed -1
expect_failure "seed beyond 64 bits" --seed 99999999999999999999
expect_failure "seed that is no number" --seed 12x
expect_failure "screenshot with no frame" --frames 0 --screenshot "$dir/none.png"
expect_failure "screenshot into a missing folder" --frames 2 --screenshot "$dir/missing/shot.png"
[ -e "$dir/none.png" ] && { echo "FAILED: a picture was written with no frame"; failures=$((failures + 1)); }

# The largest seed fits, and the picture asked for is there.
if ! timeout 60 "$game" --headless --prefs "$dir/prefs.db" --seed 18446744073709551615 --frames 2 \
        --screenshot "$dir/shot.png" 2>"$dir/log" || [ ! -s "$dir/shot.png" ]; then
    echo "FAILED: the largest seed with a screenshot"; cat "$dir/log"; failures=$((failures + 1))
fi

# A disk that fills while the picture is written (a file size limit just under the picture's size):
# an error, and no half picture left behind.
limit=$(( $(stat -c %s "$dir/shot.png") / 1024 - 2 ))
( trap '' XFSZ; ulimit -f "$limit"; expect_failure "screenshot onto a full disk" --frames 2 --screenshot "$dir/full.png" ) ||
    failures=$((failures + 1))
[ -e "$dir/full.png" ] && { echo "FAILED: half a picture was left"; failures=$((failures + 1)); }

# A wait of no end is refused, and the lines after it are still read.
out=$(printf 'wait inf\nwait 0.2\ntimescale\nquit\n' | timeout 60 "$game" --headless --prefs "$dir/prefs.db" --script - 2>"$dir/log")
case "$out" in
    "error: line 1: "*) ;;
    *) echo "FAILED: wait inf answered: $out"; failures=$((failures + 1)) ;;
esac

# A second copy of the game on a store that a running one holds refuses it, and the first one's
# progress stays as the first one stored it.
printf 'setpref TotalCash int 13373724\nwait 20\nquit\n' |
    "$game" --headless --prefs "$dir/held.db" --script - >/dev/null 2>"$dir/first.log" &
first=$!
for _ in $(seq 100); do [ -e "$dir/held.db.lock" ] && break; sleep 0.1; done
sleep 1
prefs="$dir/held.db" expect_failure "a second copy on a held store" --frames 5
kill "$first" 2>/dev/null; wait "$first" 2>/dev/null
cash=$(printf 'pref TotalCash\nquit\n' | timeout 60 "$game" --headless --prefs "$dir/held.db" --script - 2>"$dir/log")
[ "$cash" = "TotalCash int 13373724" ] || { echo "FAILED: the held store answered: $cash"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ]
