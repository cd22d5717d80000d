#!/usr/bin/env bash
# Fails, naming each file, when clang-format (with the root .clang-format) would change any C++
# source of the tree. `make format` applies it.
set -euo pipefail
cd "$(dirname "$0")/../.."
count=$(find src tests tools -name '*.cpp' -o -name '*.h' | wc -l)
changed=$(find src tests tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run 2>&1 | grep -oE '^[^:]+\.(cpp|h):' | sort -u | tr -d ':' || true)
if [ -n "$changed" ]; then
    printf 'not formatted (run make format): %s\n' $changed
    exit 1
fi
echo "$count files formatted"
