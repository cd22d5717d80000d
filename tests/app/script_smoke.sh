#!/usr/bin/env bash
# The game binary starts headless, answers the script driver and keeps preferences across runs.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ASAN_OPTIONS=detect_leaks=0  # the binary opens a GL context (Mesa leaks a few bytes)

first=$(printf 'scene\nfind Nothing\nsetpref Coins int 41\nsetpref Coins int x\nsetpref Coins int 2147483648\nwait 0.5\npref Coins\nbogus\ndebug lanes on\ndebug lanes maybe\ndebug nope on\nquit\n' |
        "$game" --headless --prefs "$dir/prefs.db" --script - 2>"$dir/log1")
expected=$'Consent 0\nNothing missing\nerror: line 4: the value is not a number\nerror: line 5: the value is not a 32-bit whole number\nCoins int 41\nerror: line 8: unknown command \'bogus\'\nerror: line 10: on or off\nerror: line 11: no debug switch nope'
if [ "$first" != "$expected" ]; then
    echo "first run answered:"; echo "$first"; echo "expected:"; echo "$expected"; cat "$dir/log1"; exit 1
fi

second=$(printf 'pref Coins\nquit\n' | "$game" --headless --prefs "$dir/prefs.db" --script - 2>"$dir/log2")
[ "$second" = "Coins int 41" ] || { echo "second run answered: $second"; cat "$dir/log2"; exit 1; }

"$game" --headless --prefs "$dir/prefs.db" --frames 20 --screenshot "$dir/shot.png" 2>"$dir/log3"
[ -s "$dir/shot.png" ] || { echo "no screenshot"; cat "$dir/log3"; exit 1; }
