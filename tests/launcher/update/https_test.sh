#!/usr/bin/env bash
# Runs the updater's HTTPS tests under Wine against a local TLS server.
# A throwaway CA is made here and trusted only in this test's own Wine prefix;
# the server listens on 127.0.0.1 at a port chosen at run time and stops by
# itself if this script does not stop it first.
# usage: https_test.sh WORK WINE64 TRUST_CA.exe TESTS.exe STANDIN.exe SERVER.py
set -euo pipefail
work=$1 wine=$2 trust=$3 tests=$4 standin=$5 server=$6
mkdir -p "$work"
work=$(cd "$work" && pwd)
pki=$work/pki root=$work/root
rm -rf "$pki" "$root" "$work/tmp"
mkdir -p "$pki" "$root" "$work/tmp"

export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  "$wineserver" -k >/dev/null 2>&1 || true
}
trap cleanup EXIT

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tinhollow test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  -keyout "$pki/ca.key" -out "$pki/ca.pem" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout "$pki/server.key" -out "$pki/server.csr" 2>/dev/null
# Wine's WinHTTP matches the host only against DNS names, so the address is listed as one too.
printf 'subjectAltName=DNS:localhost,IP:127.0.0.1,DNS:127.0.0.1\nbasicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n' >"$pki/ext.cnf"
openssl x509 -req -in "$pki/server.csr" -CA "$pki/ca.pem" -CAkey "$pki/ca.key" -CAcreateserial -days 2 \
  -extfile "$pki/ext.cnf" -out "$pki/server.pem" 2>/dev/null
openssl x509 -in "$pki/ca.pem" -outform DER -out "$pki/ca.der"

"$wineserver" -p >/dev/null 2>&1 || true
"$wine" wineboot --init </dev/null >/dev/null 2>&1 || true
"$wine" "$trust" "$pki/ca.der"

python3 "$server" --root "$root" --cert "$pki/server.pem" --key "$pki/server.key" \
  --port-file "$work/port" --lifetime 240 </dev/null >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "the test server did not start"; cat "$work/server.log"; exit 1; }
port=$(cat "$work/port")
rm -f "$work/port"

TN_TEST_HTTPS_ORIGIN="https://127.0.0.1:$port" TN_TEST_SERVE_ROOT="$root" TN_TEST_STANDIN="$standin" \
  TN_TEST_TMP="$work/tmp" "$wine" "$tests" --gtest_brief=1
