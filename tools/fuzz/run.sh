#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build: `run.sh BUILD_DIR runs N` feeds each N inputs (make test),
# `run.sh BUILD_DIR seconds S` fuzzes each for S seconds and keeps what it learnt (make fuzz).
# Each starts from the seeds (the shipped files) and the cases (inputs that once failed, kept as
# tests); a crash leaves its input in BUILD_DIR/fuzz-crashes/ and fails the run.
set -euo pipefail
build="$1" mode="$2" amount="$3"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
crashes="$build/fuzz-crashes"
mkdir -p "$crashes"
export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1"

seeds_of() {
    case "$1" in
        level_file) echo "$root/assets/levels $root/assets/levels/test" ;;
        remote_settings) echo "$here/seeds/remote_settings $root/assets" ;;
        script_line) echo "$here/seeds/script_line" ;;
    esac
}

status=0
for fuzzer in level_file remote_settings script_line; do
    corpus="$build/fuzz-corpus/$fuzzer"
    mkdir -p "$corpus"
    if [ "$mode" = runs ]; then
        limit=(-runs="$amount")
    else
        limit=(-max_total_time="$amount")
    fi
    # -max_len: a level file is a few kilobytes; larger inputs only test the size cap.
    if ! "$build/tools/fuzz/${fuzzer}_fuzz" "${limit[@]}" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
            -seed=1 -print_final_stats=1 -artifact_prefix="$crashes/${fuzzer}-" \
            "$corpus" "$here/cases/$fuzzer" $(seeds_of "$fuzzer") >"$build/fuzz-$fuzzer.log" 2>&1; then
        echo "fuzz: $fuzzer FAILED (see $build/fuzz-$fuzzer.log; the input is in $crashes)"
        tail -40 "$build/fuzz-$fuzzer.log"
        status=1
        continue
    fi
    inputs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$fuzzer.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz: $fuzzer passed: $inputs inputs"
done
exit $status
