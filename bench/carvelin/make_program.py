#!/usr/bin/env python3
"""Writes a program file for the carvelin benchmark: SIZE_MB megabytes of bytes that look
like a program file (runs of zeros between random bytes) with one range marker (VON 001,
BIS 041) near the end, wholly inside one 32768-byte block.

Usage: make_program.py PATH [SIZE_MB]
"""
import random
import sys

HEAD = bytes(range(0x00, 0x100, 0x11)) + b"Kestrum Zitate-Service"
MARKER = b"\x3c" + HEAD + b" - VON=<001> BIS=<041>"
BLOCK = 32768


def chunk(rng, size):
    out = bytearray(rng.randbytes(size))
    pos = 0
    while pos < size:
        run = rng.randrange(16, 512)
        out[pos:pos + run] = bytes(min(run, size - pos))
        pos += run + rng.randrange(64, 2048)
    return bytes(out[:size])


def main():
    path = sys.argv[1]
    size = int(float(sys.argv[2] if len(sys.argv) > 2 else 100) * 1024 * 1024)
    rng = random.Random(4711)
    piece = chunk(rng, 1 << 20)
    assert HEAD not in piece
    # Near the end, and 1000 bytes into a block, so that the marker never straddles two.
    at = max(0, (size - 5 * BLOCK) // BLOCK * BLOCK + 1000)
    with open(path, "wb") as f:
        written = 0
        while written < size:
            n = min(len(piece), size - written)
            data = piece[:n]
            if written <= at < written + n:
                off = at - written
                data = data[:off] + MARKER + data[off + len(MARKER):]
                data = data[:n]
            f.write(data)
            written += n


if __name__ == "__main__":
    main()
