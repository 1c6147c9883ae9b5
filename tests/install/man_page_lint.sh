#!/usr/bin/env bash
# The manual pages as installed (their version and date filled in) have nothing mandoc would
# warn about, down to its style notes.
#   man_page_lint.sh PAGE...
set -euo pipefail
source "$(dirname "$0")/../fixtures/require_tools.sh"
require_tools mandoc
failed=0
for page in "$@"; do
  if ! report=$(mandoc -T lint "$page" 2>&1) || [[ -n $report ]]; then
    echo "FAIL: mandoc -T lint $page:"
    echo "$report"
    failed=1
  fi
done
exit $failed
