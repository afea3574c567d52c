#!/usr/bin/env bash
# The release tool's package check and the key settings:
# - a package signed with a key other than the launcher's fails the check;
# - a package without version.txt, or with another version, fails it;
# - a program in it holding a test switch's name (narrow or UTF-16) fails it,
#   unless the package is a test build's;
# - giving only one of the two key settings is a configure error.
# usage: release_package_test.sh TN_RELEASE WORK SOURCE_DIR
set -euo pipefail
tool=$1 work=$2 src=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"
fail() { echo "FAILED: $*"; exit 1; }

key=$("$tool" keygen a.pem)
other=$("$tool" keygen b.pem)
printf 'launcher' >Tinhollow.exe
printf 'game' >game.exe
printf '1.2.0\n' >version.txt
printf 'TN_KEY_LOG' >narrow.exe
printf 'T\0N\0_\0U\0P\0D\0A\0T\0E\0_\0T\0E\0S\0T\0_\0O\0R\0I\0G\0I\0N\0' >wide.exe

package() {  # package NAME ENTRIES...
  local name=$1; shift
  "$tool" package "$name.zip" "$@" >/dev/null && "$tool" sign a.pem "$name.zip" >/dev/null
}
package good Tinhollow.exe=Tinhollow.exe bin/tinhollow_port.exe=game.exe version.txt=version.txt
package noversion Tinhollow.exe=Tinhollow.exe bin/tinhollow_port.exe=game.exe
package narrow Tinhollow.exe=narrow.exe bin/tinhollow_port.exe=game.exe version.txt=version.txt
package wide Tinhollow.exe=Tinhollow.exe bin/tinhollow_port.exe=wide.exe version.txt=version.txt

"$tool" check-package "$key" good.zip 1.2.0 >/dev/null || fail "a good package was refused"
expect_refusal() {  # expect_refusal TEXT ARGS...
  local text=$1; shift
  local out
  if out=$("$tool" check-package "$@" 2>&1); then fail "accepted: $*"; fi
  grep -q -- "$text" <<<"$out" || fail "'$*' said: $out"
}
expect_refusal "not one key pair" "$other" good.zip 1.2.0
expect_refusal "version.txt says '1.2.0', not 1.3.0" "$key" good.zip 1.3.0
expect_refusal "has no version.txt" "$key" noversion.zip 1.2.0
expect_refusal "Tinhollow.exe reads the test switch TN_KEY_LOG" "$key" narrow.zip 1.2.0
expect_refusal "bin/tinhollow_port.exe reads the test switch TN_UPDATE_TEST_ORIGIN" "$key" wide.zip 1.2.0
"$tool" check-package --test-build "$key" wide.zip 1.2.0 >/dev/null || fail "a test build's package was refused"
echo "package check: ok"

configure() {  # configure NAME CMAKE-ARGS...
  local name=$1; shift
  cmake -S "$src/tests/tools/release_keys" -B "keys-$name" -DTN_SOURCE_DIR="$src" "$@" >"keys-$name.log" 2>&1
}
configure neither || fail "no key settings should use the development key: $(cat keys-neither.log)"
configure both -DTN_RELEASE_PRIVATE_KEY="$work/a.pem" -DTN_RELEASE_PUBLIC_KEY="$key" \
  || fail "both key settings were refused: $(cat keys-both.log)"
grep -q "accepted key $key" keys-both.log || fail "the given public key is not the accepted one"
if configure public -DTN_RELEASE_PUBLIC_KEY="$key"; then fail "a public key alone was accepted"; fi
grep -q "TN_RELEASE_PUBLIC_KEY is set but TN_RELEASE_PRIVATE_KEY is not" keys-public.log || fail "$(cat keys-public.log)"
if configure private -DTN_RELEASE_PRIVATE_KEY="$work/a.pem"; then fail "a private key alone was accepted"; fi
grep -q "TN_RELEASE_PRIVATE_KEY is set but TN_RELEASE_PUBLIC_KEY is not" keys-private.log || fail "$(cat keys-private.log)"
echo "key settings: ok"
