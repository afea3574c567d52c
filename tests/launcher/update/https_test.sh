#!/usr/bin/env bash
# Runs the updater's HTTPS tests under Wine against a local TLS server.
# usage: https_test.sh WORK WINE64 TRUST_CA.exe TESTS.exe STANDIN.exe SERVER.py
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/https_fixture.sh"
tests=$4 standin=$5 server=$6
unset DISPLAY
tls_fixture "$1" "$2" "$3"
root=$work/root
rm -rf "$root" "$work/tmp"
mkdir -p "$root" "$work/tmp"
tls_server "$root" "$server"
TN_TEST_HTTPS_ORIGIN="https://127.0.0.1:$port" TN_TEST_SERVE_ROOT="$root" TN_TEST_STANDIN="$standin" \
  TN_TEST_TMP="$work/tmp" "$wine" "$tests" --gtest_brief=1
