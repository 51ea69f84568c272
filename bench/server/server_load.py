#!/usr/bin/env python3
"""Load on casevane-server: N clients at once asking for the update check.

Starts the server given as the first argument on 127.0.0.1 with a database in
a temporary folder (or uses --url), then for 10, 50 and 200 concurrent clients
runs two rounds: each request on a new connection, and requests kept alive on
one connection per client. Prints requests per second, the median and 99th
percentile latency and the number of errors (refused or reset connections,
timeouts, answers other than 200).

    bench/server/server_load.py build/src/server/casevane-server [--seconds 5]

Only loopback is used. This is a measurement to read, not a test.
"""

import argparse
import asyncio
import os
import re
import subprocess
import sys
import tempfile
import time

PATH = "/api/app/latest"


async def read_response(reader):
    head = await reader.readuntil(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split(" ")[1])
    length = 0
    close = False
    for line in lines[1:]:
        name, _, value = line.partition(":")
        name = name.strip().lower()
        if name == "content-length":
            length = int(value.strip())
        elif name == "connection" and value.strip().lower() == "close":
            close = True
    if length:
        await reader.readexactly(length)
    return status, close


async def client(host, port, keep_alive, deadline, latencies, errors):
    request = (f"GET {PATH} HTTP/1.1\r\nHost: {host}:{port}\r\n"
               f"Connection: {'keep-alive' if keep_alive else 'close'}\r\n\r\n").encode()
    reader = writer = None
    while time.monotonic() < deadline:
        start = time.monotonic()
        try:
            if writer is None:
                reader, writer = await asyncio.wait_for(asyncio.open_connection(host, port), 5)
            writer.write(request)
            status, close = await asyncio.wait_for(read_response(reader), 5)
            latencies.append(time.monotonic() - start)
            if status != 200:
                errors[0] += 1
            if close or not keep_alive:
                writer.close()
                writer = None
        except (OSError, asyncio.TimeoutError, asyncio.IncompleteReadError, ValueError, IndexError):
            errors[0] += 1
            if writer is not None:
                writer.close()
            writer = None
            await asyncio.sleep(0.01)
    if writer is not None:
        writer.close()


async def round_(host, port, clients, keep_alive, seconds):
    latencies = []
    errors = [0]
    start = time.monotonic()
    deadline = start + seconds
    await asyncio.gather(*(client(host, port, keep_alive, deadline, latencies, errors) for _ in range(clients)))
    elapsed = time.monotonic() - start
    latencies.sort()

    def pct(p):
        return latencies[min(len(latencies) - 1, int(p * len(latencies)))] * 1000 if latencies else float("nan")

    return len(latencies) / elapsed, pct(0.50), pct(0.99), errors[0]


def start_server(program, folder):
    process = subprocess.Popen(
        [program, "serve", "--listen", "127.0.0.1:0", "--db", os.path.join(folder, "tickets.db"),
         "--latest", "9.9.9", "--download", "https://example.org/c.msi"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = process.stdout.readline()
    match = re.search(r"http://127\.0\.0\.1:(\d+)", line)
    if not match:
        process.kill()
        sys.exit(f"the server did not start: {line!r}")
    return process, int(match.group(1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program", nargs="?")
    parser.add_argument("--port", type=int)
    parser.add_argument("--seconds", type=float, default=5)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        process = None
        if args.port:
            port = args.port
        else:
            process, port = start_server(args.program, folder)
        try:
            print(f"{'clients':>7} {'connection':>10} {'req/s':>9} {'p50 ms':>8} {'p99 ms':>8} {'errors':>7}")
            for clients in (10, 50, 200):
                for keep_alive in (False, True):
                    rps, p50, p99, errors = asyncio.run(round_("127.0.0.1", port, clients, keep_alive, args.seconds))
                    kind = "kept" if keep_alive else "new"
                    print(f"{clients:>7} {kind:>10} {rps:>9.0f} {p50:>8.1f} {p99:>8.1f} {errors:>7}", flush=True)
        finally:
            if process:
                process.terminate()
                process.wait(10)


if __name__ == "__main__":
    main()
