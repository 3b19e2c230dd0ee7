#!/usr/bin/env python3
"""Reads the virtual screen for the Windows suite: where a picture stands, pixel colours,
and crops for OCR. Pictures go through ImageMagick as binary PPM (no Python imaging here).

  screen.py locate PICTURE [TIMEOUT]  x y of the picture standing pixel for pixel on screen
  screen.py rgb X Y                   the colour of one screen pixel as r,g,b
  screen.py crop X Y W H OUT          a part of the screen, enlarged 4 times, to OUT
"""
import subprocess
import sys
import time


def ppm(args):
    data = subprocess.run(["convert", *args, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    # Header: P6, width, height, maximum, each after white space, then the RGB bytes.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:]


def screen():
    return ppm(["x:root"])


def locate(picture, timeout):
    pw, ph, pix = ppm([picture])
    stride = pw * 3
    rows = [pix[y * stride:(y + 1) * stride] for y in range(ph)]
    # Search for the row with the most colours; a plain row would match everywhere.
    key = max(range(ph), key=lambda y: len(set(rows[y][i:i + 3] for i in range(0, stride, 3))))
    deadline = time.monotonic() + timeout
    while True:
        sw, sh, scr = screen()
        sstride = sw * 3
        at = scr.find(rows[key])
        while at >= 0:
            y, x = divmod(at, sstride)
            if at % 3 == 0 and x % 3 == 0 and x // 3 + pw <= sw and y - key >= 0 and y - key + ph <= sh:
                x //= 3
                top = y - key
                if all(scr[(top + r) * sstride + x * 3:(top + r) * sstride + x * 3 + stride] == rows[r]
                       for r in range(ph)):
                    return x, top
            at = scr.find(rows[key], at + 1)
        if time.monotonic() > deadline:
            return None
        time.sleep(0.5)


def main():
    command = sys.argv[1]
    if command == "locate":
        found = locate(sys.argv[2], float(sys.argv[3]) if len(sys.argv) > 3 else 0)
        if found is None:
            sys.exit(1)
        print(*found)
    elif command == "rgb":
        sw, _, scr = screen()
        x, y = int(sys.argv[2]), int(sys.argv[3])
        i = (y * sw + x) * 3
        print(f"{scr[i]},{scr[i + 1]},{scr[i + 2]}")
    elif command == "crop":
        x, y, w, h = map(int, sys.argv[2:6])
        subprocess.run(["convert", "x:root", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                        "-colorspace", "Gray", "-resize", "400%", sys.argv[6]], check=True)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
