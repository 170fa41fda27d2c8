#!/usr/bin/env python3
# SPDX-License-Identifier: MIT

"""Times the whole program from its start to the first prompt on the screen.

Starts the program in a pseudo-terminal of 80 by 24, reads what it draws
until "YOU  : " has been sent, ends it with Exit from the menu, and prints
the median of the runs. Usage: startup_to_prompt.py PROGRAM [RUNS]
"""
import fcntl
import os
import re
import pty
import select
import statistics
import struct
import sys
import termios
import time


# The terminal may move the cursor over the blanks instead of sending them.
PROMPT = re.compile(rb"YOU(?: |\x1b\[[0-9;]*[A-Za-z])*:")


def one_run(program):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.execv(program, [program])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    start = time.monotonic()
    seen = b""
    elapsed = None
    deadline = start + 10
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        seen += chunk
        if PROMPT.search(seen):
            elapsed = time.monotonic() - start
            break
    os.write(fd, b"\x1bf")
    time.sleep(0.1)
    os.write(fd, b"x")
    try:
        _, status = os.waitpid(pid, 0)
    finally:
        os.close(fd)
    if elapsed is None:
        raise SystemExit("the prompt never appeared")
    return elapsed, os.waitstatus_to_exitcode(status)


def main():
    program = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    times = []
    for _ in range(runs):
        elapsed, code = one_run(program)
        if code != 0:
            raise SystemExit(f"exit status {code}")
        times.append(elapsed * 1000)
    print(f"start-up to first prompt: median {statistics.median(times):.1f} ms, "
          f"min {min(times):.1f} ms, max {max(times):.1f} ms over {runs} runs")


if __name__ == "__main__":
    main()
