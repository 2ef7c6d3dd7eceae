"""Opens COUNT keep-alive connections to URL, sends one GET on each and reads its reply, then
prints "held COUNT" and keeps them open until it is killed: the load of the memory figure of
bench/server_bench.sh."""

import selectors
import signal
import socket
import sys
import urllib.parse


def main():
    url = urllib.parse.urlsplit(sys.argv[1])
    count = int(sys.argv[2])
    target = (url.path or "/") + ("?" + url.query if url.query else "")
    request = ("GET %s HTTP/1.1\r\nHost: %s\r\n\r\n" % (target, url.netloc)).encode()
    selector = selectors.DefaultSelector()
    sockets = []
    answered = 0
    for _ in range(count):
        sock = socket.create_connection((url.hostname, url.port))
        sock.sendall(request)
        sock.setblocking(False)
        selector.register(sock, selectors.EVENT_READ)
        sockets.append(sock)
    # Each reply is small: one read takes it whole.
    while answered < count:
        for key, _ in selector.select(timeout=30):
            data = key.fileobj.recv(65536)
            if not data.startswith(b"HTTP/1.1 200"):
                sys.exit("a connection was not answered 200: %r" % data[:60])
            selector.unregister(key.fileobj)
            answered += 1
    print("held %d" % len(sockets), flush=True)
    signal.pause()


if __name__ == "__main__":
    main()
