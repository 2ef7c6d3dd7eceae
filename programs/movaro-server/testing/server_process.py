"""A movaro-server of a test's own on a free loopback port, started and stopped by the test."""

import os
import select
import signal
import socket
import subprocess
import threading
import time

BINARY = os.environ.get("MOVARO_SERVER", "movaro-server")


class ServerProcess:
    """Runs the server with `args` on 127.0.0.1, port 0, and reads back the port it took."""

    def __init__(self, *args):
        self.process = subprocess.Popen(
            [BINARY, "--listen=127.0.0.1:0", *args],
            stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
        self.log = b""
        line = self._read_line(10)
        prefix = b"movaro-server: listening on http://127.0.0.1:"
        if not line.startswith(prefix):
            self.process.kill()
            raise RuntimeError("the server did not start: %r" % (self.log,))
        self.port = int(line[len(prefix):].rstrip(b"/\n"))
        # The access log is read all along, so that a full pipe never holds the server up.
        self._reader = threading.Thread(target=self._read_rest, daemon=True)
        self._reader.start()

    def _read_rest(self):
        while chunk := os.read(self.process.stderr.fileno(), 65536):
            self.log += chunk

    def _read_line(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\n" not in self.log:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stderr], [], [], left)[0]:
                break
            chunk = os.read(self.process.stderr.fileno(), 4096)
            if not chunk:
                break
            self.log += chunk
        line, _, self.log = self.log.partition(b"\n")
        return line + b"\n"

    def connect(self, timeout=10):
        return socket.create_connection(("127.0.0.1", self.port), timeout=timeout)

    def signal(self, number=signal.SIGTERM):
        self.process.send_signal(number)

    def wait(self, timeout=15):
        """Waits for the server to end; returns its exit status and its log."""
        self.process.wait(timeout=timeout)
        self._reader.join(timeout)
        return self.process.returncode, self.log

    def stop(self):
        if self.process.poll() is None:
            self.signal()
            try:
                self.wait()
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stderr.close()
