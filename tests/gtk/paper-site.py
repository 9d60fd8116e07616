#!/usr/bin/env python3
"""A stand-in for the paper's own site, for the real app (not the demo).

Serves http on 127.0.0.1, port 80, and with --certificate and --key https
as well, port 443 (the app asks for the site's own pages over https): the
front page, the menu page and a note the front page sends home. It is run where
the site's host name points at 127.0.0.1 (a mount namespace of the test's
own, with /etc/hosts of its own), so the app asks for its real addresses.

While the file named by --login exists, the front page's answer logs the
reader in: a lasting cookie (fp_login, a new value each time) and a session
cookie (fp_visit). The page keeps a note in its local storage and reports
the note it found (/seen?note=...), so the log shows whether local storage
lasted. Every request is logged as one JSON object a line (path, query and
the Cookie header); the file named by --ready appears once it listens.
"""
import argparse
import json
import os
import ssl
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

MENU_PATH = "/_vek/prod/ios/menu/index.php5"

FRONT = """<!DOCTYPE html><html><head><meta charset='utf-8'><title>Forsiden</title></head>
<body><h1>Fjordpost</h1><script>
var note = localStorage.getItem('fp_note') || '';
localStorage.setItem('fp_note', 'kept');
fetch('/seen?note=' + encodeURIComponent(note));
</script></body></html>"""

MENU = "<!DOCTYPE html><html><head><title>Meny</title></head><body>Meny</body></html>"


class Site(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, log, login, scheme):
        super().__init__(address, Handler)
        self.scheme = scheme
        self.log_file = open(log, "a", buffering=1)
        self.login_file = login
        self.lock = threading.Lock()
        self.state = {"logins": 0}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        parts = urlsplit(self.path)
        headers = []
        status = 200
        if parts.path == "/":
            body = FRONT
            headers.append(("Cache-Control", "no-store"))
            if os.path.exists(self.server.login_file):
                with self.server.lock:
                    self.server.state["logins"] += 1
                    number = self.server.state["logins"]
                headers.append(("Set-Cookie", "fp_login=login-%d; Max-Age=31536000; Path=/; "
                                              "HttpOnly" % number))
                headers.append(("Set-Cookie", "fp_visit=visit-%d; Path=/" % number))
        elif parts.path == MENU_PATH:
            body = MENU
        elif parts.path == "/seen":
            body = ""
            status = 204
        else:
            body = "not here"
            status = 404
        with self.server.lock:
            self.server.log_file.write(json.dumps({
                "scheme": self.server.scheme, "path": parts.path, "query": parts.query,
                "cookie": self.headers.get("Cookie", "")}) + "\n")
        data = body.encode()
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if status != 204:
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if status != 204:
            self.wfile.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=80)
    parser.add_argument("--tls-port", type=int, default=443)
    parser.add_argument("--certificate")
    parser.add_argument("--key")
    parser.add_argument("--log", required=True)
    parser.add_argument("--login", required=True)
    parser.add_argument("--ready", required=True)
    options = parser.parse_args()
    sites = [Site(("127.0.0.1", options.port), options.log, options.login, "http")]
    if options.certificate:
        secure = Site(("127.0.0.1", options.tls_port), options.log, options.login, "https")
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.certificate, options.key)
        secure.socket = context.wrap_socket(secure.socket, server_side=True)
        sites.append(secure)
    # One log, one count of logins, whichever port a request came to.
    for site in sites[1:]:
        site.log_file = sites[0].log_file
        site.lock = sites[0].lock
        site.state = sites[0].state
    for site in sites[1:]:
        threading.Thread(target=site.serve_forever, daemon=True).start()
    open(options.ready, "w").close()
    sites[0].serve_forever()


if __name__ == "__main__":
    main()
