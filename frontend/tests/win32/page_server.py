"""The publisher's site for the GUI test: serves the map page on 127.0.0.1 and appends one
line to a log for each GET of it.

Usage: page_server.py PORT_FILE LOG_FILE
The port, chosen by the system, is written to PORT_FILE once the server listens.
"""

import http.server
import os
import sys

PAGE_PATH = "/map/zl_ditu.htm"
PAGE = "<html><body><h1>map</h1></body></html>".encode()


def main():
    port_file, log_file = sys.argv[1:3]

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            if self.path == PAGE_PATH:
                with open(log_file, "a") as log:
                    log.write(self.path + "\n")
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(PAGE)))
                self.end_headers()
                self.wfile.write(PAGE)
            else:
                self.send_error(404)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    open(log_file, "w").close()
    # Written whole under another name first, so that a reader never sees half a number.
    with open(port_file + ".new", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".new", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
