#!/usr/bin/env python3
"""Paints content/Materials/hazard.png: the look of every kill pool. Diagonal red and near-black warning stripes
under a row of pale spikes along the top edge, so a pool reads as danger at a glance. Standard library only.

    python3 tools/atlas/hazard_texture.py
"""

import struct
import zlib
from pathlib import Path

SIZE = 128
STRIPE = 16            # pixels across one stripe, measured along x
SPIKES = 6             # teeth along the top
SPIKE_HEIGHT = 0.22    # of the height
RED = (235, 45, 40)
DARK = (60, 12, 14)
SPIKE = (250, 225, 205)
EDGE = (255, 200, 60)  # a hot rim between the spikes and the stripes


def pixel(x, y):
    """Colour at pixel (x, y), y from the top."""
    u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
    tooth = (u * SPIKES) % 1.0
    tip = SPIKE_HEIGHT * (1.0 - abs(tooth - 0.5) * 2.0)  # a triangle wave: 0 at the gaps, SPIKE_HEIGHT at a tip
    if v < SPIKE_HEIGHT - tip:
        return RED if ((x + y) // STRIPE) % 2 == 0 else DARK
    if v < SPIKE_HEIGHT:
        return SPIKE
    if v < SPIKE_HEIGHT + 0.03:
        return EDGE
    return RED if ((x + y) // STRIPE) % 2 == 0 else DARK


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = Path(__file__).resolve().parents[2] / "content" / "Materials" / "hazard.png"
    out.write_bytes(png(SIZE, SIZE, [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]))


if __name__ == "__main__":
    main()
