#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plain mode's speed beside its floors, each pair measured side by side.

Each round runs both commands of a pair, the order changing every round, so
that the load of the machine falls on both alike; the figures are medians
of the rounds. Usage (scripts/speed.sh prepares the arguments):
  speed_figures.py QWELL MAKE_TEXT REPLY_WALKS ROUNDS [VERSES]
"""

import hashlib
import os
import statistics
import subprocess
import sys
import tempfile
import time

TEXT_MEGABYTES = 31
REPLIES = 1000
WARM_UP_ROUNDS = 2


def run_once(argv, stdin_path, env=None):
    """Wall milliseconds of one whole process."""
    stdin = os.open(stdin_path, os.O_RDONLY)
    stdout = os.open(os.devnull, os.O_WRONLY)
    actions = [(os.POSIX_SPAWN_DUP2, stdin, 0), (os.POSIX_SPAWN_DUP2, stdout, 1)]
    started = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, env if env is not None else os.environ,
                         file_actions=actions)
    _, status = os.waitpid(pid, 0)
    elapsed = (time.perf_counter_ns() - started) / 1e6
    os.close(stdin)
    os.close(stdout)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)} failed with {os.waitstatus_to_exitcode(status)}")
    return elapsed


def paired(first, second, rounds):
    """Each command a (argv, stdin, env) triple; the times of both."""
    times = ([], [])
    for round_number in range(WARM_UP_ROUNDS + rounds):
        order = (0, 1) if round_number % 2 == 0 else (1, 0)
        for which in order:
            elapsed = run_once(*(first, second)[which])
            if round_number >= WARM_UP_ROUNDS:
                times[which].append(elapsed)
    return times


def peak_memory(argv, rounds):
    """The median peak resident KiB, from /usr/bin/time: a child of this
    process would count this process's memory in its own."""
    peaks = []
    for _ in range(rounds):
        result = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
        peaks.append(int(result.stderr.split()[-1]))
    return median(peaks)


def median(values):
    return statistics.median(values)


def digest(path):
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()[:16]


def import_row(name, qwell, text, saved, rounds):
    wc_env = dict(os.environ, LC_ALL="C.UTF-8")
    qwell_times, wc_times = paired(
        ([qwell, "--import", text, "--save", saved], os.devnull, None),
        (["/usr/bin/wc", "-w", text], os.devnull, wc_env), rounds)
    megabytes = os.path.getsize(text) / 1e6
    ours, floor = median(qwell_times), median(wc_times)
    print(f"{name} ({megabytes:.0f} MB): {megabytes / ours * 1e3:.0f} MB/s, "
          f"wc -w {megabytes / floor * 1e3:.0f} MB/s: {floor / ours:.3f}x wc -w "
          f"(saved dictionary sha256 {digest(saved)})")


def main():
    qwell, make_text, reply_walks, rounds = sys.argv[1:5]
    rounds = int(rounds)
    verses = sys.argv[5] if len(sys.argv) > 5 else None
    with tempfile.TemporaryDirectory(prefix="qwell-speed-") as folder:
        text = os.path.join(folder, "made-up.txt")
        with open(text, "wb") as out:
            subprocess.run([make_text, str(TEXT_MEGABYTES)], stdout=out, check=True)
        full = os.path.join(folder, "full.dic")

        ours, floor = paired(([qwell, "--seed", "1"], os.devnull, None),
                             (["/usr/bin/true"], os.devnull, None), rounds)
        print(f"start-up and end on empty input: {median(ours):.2f} ms, /usr/bin/true "
              f"{median(floor):.2f} ms: {median(ours) / median(floor):.2f}x; "
              f"peak {peak_memory([qwell, '--seed', '1'], rounds)} KiB")

        import_row("import, made-up text that learns to its end", qwell, text, full, rounds)
        if verses:
            tenfold = os.path.join(folder, "verses-x10.txt")
            with open(tenfold, "wb") as out:
                for _ in range(10):
                    with open(verses, "rb") as source:
                        out.write(source.read())
            import_row("import, the verse corpus x10", qwell, tenfold,
                       os.path.join(folder, "verses.dic"), rounds)

        empty_lines = os.path.join(folder, "empty-lines.txt")
        with open(empty_lines, "wb") as out:
            out.write(b"\n" * REPLIES)
        talking, silent = paired(([qwell, "--seed", "1", full], empty_lines, None),
                                      ([qwell, "--seed", "1", full], os.devnull, None), rounds)
        beyond = median([a - b for a, b in zip(talking, silent)])
        walks = subprocess.run([reply_walks, full, str(REPLIES), str(rounds)], check=True,
                               capture_output=True, text=True).stdout.split()
        walk_ms = float(walks[0]) / 1e3
        print(f"{REPLIES} replies from a full Dictionary: {beyond:.2f} ms beyond start-up "
              f"({median(silent):.2f} ms), the walk alone {walk_ms:.2f} ms: "
              f"{beyond / walk_ms:.2f}x the walk")


if __name__ == "__main__":
    main()
