#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""An X display that misbehaves on purpose: it listens as display :N (a free number it takes with
the lock file an X server would take) and passes each connection on to a real X server, or drops it
at once, the way a server that is resetting drops its clients.

Usage: display_proxy.py UPSTREAM-SOCKET PATTERN LOG
PATTERN has one letter per connection, the last repeated for every later one: F passes it on,
D drops it. With a trailing "+reset", the display also behaves like a server that resets when
its last client leaves: once no passed-on connection is open, the next connection is dropped.
LOG gets "display N" once the socket listens, then one line per connection, "N forwarded" or
"N dropped", written before the connection is answered."""
import array
import os
import signal
import socket
import sys
import threading

upstreamPath, pattern, logPath = sys.argv[1:4]
resetWhenEmpty = pattern.endswith("+reset")
pattern = pattern.removesuffix("+reset")

# A display number of its own: the lock file keeps every X server, and every other proxy, off it.
number = 150
while True:
    lockPath = f"/tmp/.X{number}-lock"
    try:
        lock = os.open(lockPath, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
    except FileExistsError:
        number += 1
        continue
    os.write(lock, b"%10d\n" % os.getpid())
    os.close(lock)
    break
socketPath = f"/tmp/.X11-unix/X{number}"

log = open(logPath, "a", buffering=1)
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
try:
    os.unlink(socketPath)
except FileNotFoundError:
    pass
listener.bind(socketPath)
listener.listen(16)
log.write(f"display {number}\n")

# SIGTERM ends the loop below, so the socket and the lock file go with the proxy.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
openForwarded = 0
resetPending = False
lock = threading.Lock()


def Pump(source, sink):
    # File descriptors travel with the bytes (shared memory for the pictures), so they are passed
    # on as well; a proxy that dropped them would leave both ends waiting for each other.
    try:
        while True:
            data, ancillary, _, _ = source.recvmsg(65536, socket.CMSG_SPACE(64 * 4))
            if not data:
                break
            sent = sink.sendmsg([data], ancillary)
            sink.sendall(data[sent:])
            for level, kind, fds in ancillary:
                if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                    for fd in array.array("i", fds[: len(fds) - len(fds) % 4]):
                        os.close(fd)
    except OSError:
        pass
    for end in (source, sink):
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def Forward(client):
    global openForwarded, resetPending
    upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    upstream.connect(upstreamPath)
    back = threading.Thread(target=Pump, args=(upstream, client), daemon=True)
    back.start()
    Pump(client, upstream)
    back.join()
    client.close()
    upstream.close()
    with lock:
        openForwarded -= 1
        if openForwarded == 0 and resetWhenEmpty:
            resetPending = True


try:
    index = 0
    while True:
        client, _ = listener.accept()
        index += 1
        with lock:
            letter = pattern[min(index, len(pattern)) - 1]
            drop = letter == "D" or resetPending
            resetPending = False
            if not drop:
                openForwarded += 1
        log.write(f"{index} {'dropped' if drop else 'forwarded'}\n")
        if drop:
            client.close()
        else:
            threading.Thread(target=Forward, args=(client,), daemon=True).start()
finally:
    os.unlink(socketPath)
    os.unlink(lockPath)
