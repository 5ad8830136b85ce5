#!/usr/bin/env bash
# Runs a libFuzzer target for a bounded time from the seeds kept in the repository; inputs it
# finds go to a work corpus, never into the seeds. Prints libFuzzer's figures at the end.
#
#   tests/fuzz/run_fuzzer.sh FUZZER SECONDS [WORK_CORPUS]
set -euo pipefail

fuzzer=$1
seconds=$2
seeds=$(dirname "$(readlink -f "$0")")/corpus
work=${3:-}
if [[ -z $work ]]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"

"$fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$work" "$seeds" 2>&1 \
    | grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::average_exec_per_sec|==|SUMMARY|INFO: seed)|ERROR|for the text' \
    || true
exit "${PIPESTATUS[0]}"
