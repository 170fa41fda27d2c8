#!/usr/bin/env python3
# SPDX-License-Identifier: MIT

"""The whole program's figures in a desktop window, on a virtual X display.

Starts Xvfb (1400 by 1000), then for each run starts `PROGRAM --window`,
watches the screen's pixels until the first frame shows (the caption's
blue) and until the prompt is drawn, types one line with xdotool and reads
the process's peak resident memory. Prints the medians and the largest
peak. Usage: window_figures.py PROGRAM [RUNS]
"""
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import tempfile
import time

# Where the window lies: 83 by 30 cells at scale 2, centred on the screen.
SCREEN = (1400, 1000)
CELL = (16, 32)
ORIGIN = ((SCREEN[0] - 83 * CELL[0]) // 2, (SCREEN[1] - 30 * CELL[1]) // 2)
CAPTION_BLUE = 0x000080


class Screen:
    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("window_figures.py: cannot open the display")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def cell(self, column, row):
        """The pixels of one window cell, as 0xRRGGBB values."""
        x, y = ORIGIN[0] + column * CELL[0], ORIGIN[1] + row * CELL[1]
        image = self.x11.XGetImage(self.display, self.root, x, y, CELL[0], CELL[1],
                                   0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return []
        data = ctypes.c_void_p.from_address(image + 16).value
        stride = ctypes.c_int.from_address(image + 44).value
        pixels = [ctypes.c_uint32.from_address(data + r * stride + 4 * c).value & 0xFFFFFF
                  for r in range(CELL[1]) for c in range(CELL[0])]
        self.x11.XFree(ctypes.c_void_p(data))
        self.x11.XFree(ctypes.c_void_p(image))
        return pixels


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(program, screen, folder):
    start = time.monotonic()
    qwell = subprocess.Popen([program, "--window", "--seed", "1"], cwd=folder,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    first_frame = prompt = None
    deadline = start + 10
    while time.monotonic() < deadline and prompt is None:
        now = time.monotonic()
        if first_frame is None and CAPTION_BLUE in screen.cell(20, 1):
            first_frame = now - start
        # The "Y" of "YOU  :" on row 13.
        if first_frame is not None and any(screen.cell(1, 13)):
            prompt = now - start
        time.sleep(0.0005)
    subprocess.run(["xdotool", "type", "--delay", "5", "hello world\n"], check=True)
    time.sleep(0.3)
    memory = peak_memory_kib(qwell.pid)
    qwell.kill()
    qwell.wait()
    # The next run starts on a black screen again.
    while CAPTION_BLUE in screen.cell(20, 1) and time.monotonic() < deadline + 5:
        time.sleep(0.01)
    return first_frame, prompt, memory


def main():
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    with tempfile.TemporaryDirectory() as folder:
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                 f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
                                pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        number = os.read(read, 16).decode().strip()
        os.environ["DISPLAY"] = ":" + number
        try:
            screen = Screen()
            results = [one_run(program, screen, folder) for _ in range(runs)]
        finally:
            xvfb.kill()
    frames = [r[0] for r in results if r[0] is not None]
    prompts = [r[1] for r in results if r[1] is not None]
    memory = [r[2] for r in results]
    if len(frames) < runs or len(prompts) < runs:
        sys.exit(f"window_figures.py: only {len(frames)} first frames and {len(prompts)} prompts seen")
    print(f"first frame: {statistics.median(frames) * 1000:.1f} ms median of {runs} "
          f"(largest {max(frames) * 1000:.1f} ms)")
    print(f"prompt drawn: {statistics.median(prompts) * 1000:.1f} ms median")
    print(f"peak resident memory after one exchange: {statistics.median(memory)} KiB median, "
          f"{max(memory)} KiB largest")


if __name__ == "__main__":
    main()
