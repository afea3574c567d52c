# Sourced by the updater's Wine test scripts: a throwaway CA trusted only in
# the script's own Wine prefix, and the local HTTPS server.
#   tls_fixture WORK WINE64 TRUST_CA.exe   sets WINEPREFIX, makes the CA, trusts it
#   tls_server ROOT SERVER.py              starts the server on 127.0.0.1, sets $port
# The EXIT trap stops the server and the prefix's wineserver.

tls_fixture() {
  work=$1 wine=$2
  local trust=$3
  mkdir -p "$work"
  work=$(cd "$work" && pwd)
  pki=$work/pki
  rm -rf "$pki"
  mkdir -p "$pki"
  export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineserver=$(dirname "$wine")/wineserver
  [ -x "$wineserver" ] || wineserver=wineserver
  server_pid=
  trap tls_cleanup EXIT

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
}

tls_server() {
  local root=$1 script=$2
  rm -f "$work/port"
  python3 "$script" --root "$root" --cert "$pki/server.pem" --key "$pki/server.key" \
    --port-file "$work/port" </dev/null >"$work/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 600); do [ -s "$work/port" ] && break; kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
  [ -s "$work/port" ] || { echo "the test server did not start"; cat "$work/server.log"; exit 1; }
  port=$(cat "$work/port")
}

tls_cleanup() {
  if [ -n "${server_pid:-}" ]; then kill "$server_pid" 2>/dev/null || true; fi
  "$wineserver" -k >/dev/null 2>&1 || true
}
