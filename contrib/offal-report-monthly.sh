#!/usr/bin/env bash
# Writes the offal-yield report of one month as offal-yield-YYYY-MM.pdf and
# offal-yield-YYYY-MM.xlsx (one run of the report, the same figures in both).
# The month is the one before the current month unless given as YYYY-MM.
#   offal-report-monthly.sh DATABASE OUTPUT_FOLDER [YYYY-MM]
# OFFAL_REPORT names the offal-report program (default: found on the PATH);
# OFFAL_REPORT_OPTIONS adds options such as "--company 2 --lines 10,11".
set -euo pipefail
if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: $0 DATABASE OUTPUT_FOLDER [YYYY-MM]" >&2
  exit 2
fi
db=$1 out=$2
month=${3:-$(date -d "$(date +%Y-%m-01) -1 month" +%Y-%m)}
mkdir -p "$out"
# shellcheck disable=SC2086 # the extra options are meant to split into words
exec "${OFFAL_REPORT:-offal-report}" --db "$db" --month "$month" ${OFFAL_REPORT_OPTIONS:-} \
  --pdf "$out/offal-yield-$month.pdf" --xlsx "$out/offal-yield-$month.xlsx"
