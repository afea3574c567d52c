#!/usr/bin/env bash
# Win32 lives only in */win32/ folders: portable code never sees it.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.cc' \
  | grep -v -E '(^|/)win32/' \
  | xargs -r grep -n -E '#include *<windows\.h>|\b_WIN32\b|\bHWND\b|\bWINAPI\b' || true)
if [ -n "$hits" ]; then
  echo "layout check: Win32 outside a win32/ folder:"
  echo "$hits"
  exit 1
fi
echo "layout check: ok"
