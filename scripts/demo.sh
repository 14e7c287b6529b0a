#!/usr/bin/env bash
# Installs what is needed, builds the library and the demo, and runs the demo,
# which writes one document in every output format into out/.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$RPT_ROOT/scripts/setup-deps.sh"

rpt_say "configure and build (build/)"
rpt_configure_main
cmake --build "$RPT_ROOT/build" -j "$RPT_JOBS" --target demo

rpt_say "run the demo into out/"
mkdir -p "$RPT_ROOT/out"
cd "$RPT_ROOT"
"$RPT_ROOT/build/examples/demo" "$RPT_ROOT/out"
echo "demo.sh: documents in $RPT_ROOT/out:"
ls -l "$RPT_ROOT/out"
if [ -f "$RPT_ROOT/out/report.docx" ]; then
  echo "demo.sh: the report written through Word's writer on the office engine: $RPT_ROOT/out/report.docx"
fi
if [ -f "$RPT_ROOT/out/report.xlsx" ]; then
  echo "demo.sh: the workbook written through Excel's facade on the office engine: $RPT_ROOT/out/report.xlsx"
fi
