#!/usr/bin/env python3
"""A small HTTPS server for the updater's tests, on 127.0.0.1 only.

Serves the files below --root. Special paths:
  /status/NNN/...      answers with status NNN
  /nolength/PATH       serves PATH with no Content-Length (the body ends when the connection closes)
Every request is appended to ROOT/requests.log as "PATH\tUser-Agent\tAccept".
Writes the port it listens on to --port-file. Stops when the process that
started it has ended (a test script killed by its timeout leaves no server
behind), or after --lifetime seconds if one is given. TLS handshakes run in
each connection's own thread, so a slow client never holds up the others.
"""
import argparse
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--cert", required=True)
    ap.add_argument("--key", required=True)
    ap.add_argument("--port-file", required=True)
    ap.add_argument("--lifetime", type=float, default=0)
    args = ap.parse_args()
    root = os.path.realpath(args.root)
    log_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"  # one request per connection; a body without length ends at close

        def log_message(self, fmt, *a):
            pass

        def setup(self):
            self.request.do_handshake()  # here, in this connection's thread
            super().setup()

        def do_GET(self):
            with log_lock, open(os.path.join(root, "requests.log"), "a", encoding="utf-8") as log:
                log.write("%s\t%s\t%s\n" % (self.path, self.headers.get("User-Agent", ""),
                                            self.headers.get("Accept", "")))
            path = urllib.parse.urlsplit(self.path).path
            parts = path.split("/")
            if len(parts) > 2 and parts[1] == "status":
                body = b"status page\n"
                self.send_response(int(parts[2]))
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            send_length = True
            if path.startswith("/nolength/"):
                send_length = False
                path = path[len("/nolength"):]
            file = os.path.realpath(os.path.join(root, urllib.parse.unquote(path).lstrip("/")))
            if not file.startswith(root + os.sep) or not os.path.isfile(file):
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            with open(file, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            if send_length:
                self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            try:
                self.wfile.write(data)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass  # the client stopped reading (a refused body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    with open(args.port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(args.port_file + ".tmp", args.port_file)
    parent = os.getppid()

    def watch():
        started = time.monotonic()
        while os.getppid() == parent and not (args.lifetime and time.monotonic() - started > args.lifetime):
            time.sleep(0.5)
        server.shutdown()

    threading.Thread(target=watch, daemon=True).start()
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
