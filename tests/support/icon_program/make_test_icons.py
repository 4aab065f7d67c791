#!/usr/bin/env python3
"""Writes the test icons (.ico) and, for the Windows build, one .rc per test program that holds
them as its icon groups. Every pixel is known: each image is one colour, some with a clear part.

Usage: make_test_icons.py --out DIR
"""
import argparse
import os
import struct


def image(side, colour, bits=32, alpha=True):
    """(side, bits, bytes of a BITMAPINFOHEADER image with its AND mask). 'colour' is an (r, g, b)
    or a function (x, y) -> (r, g, b), None where the image is see-through (alpha 0 and a set mask
    bit); without 'alpha' every alpha byte is 0 and only the mask says what shows."""
    at = colour if callable(colour) else (lambda x, y: colour)
    stride = (side * bits + 31) // 32 * 4
    mask_stride = (side + 31) // 32 * 4
    xor, mask = bytearray(), bytearray()
    for y in reversed(range(side)):                  # bottom row first
        line, mline = bytearray(), bytearray(mask_stride)
        for x in range(side):
            c = at(x, y)
            r, g, b = c or (0, 0, 0)
            a = 255 if c and alpha else 0
            line += bytes((b, g, r, a) if bits == 32 else (b, g, r))
            if c is None:
                mline[x // 8] |= 0x80 >> (x % 8)
        xor += line + bytes(stride - len(line))
        mask += mline
    header = struct.pack('<IiiHHIIiiII', 40, side, 2 * side, 1, bits, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return side, bits, header + xor + mask


def ico(images):
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for side, bits, blob in images:
        out += struct.pack('<BBBBHHII', side % 256, side % 256, 0, 0, 1, bits, len(blob), offset)
        offset += len(blob)
    for _, _, blob in images:
        out += blob
    return bytes(out)


# Each icon file, and the test programs: the icon groups of each, in the order of their numbers.
ICONS = {
    # A 16-pixel image and a 32-pixel one of another colour: at 16 the first shows as it is.
    'two_sizes': [image(16, (0xc0, 0x28, 0x90)), image(32, (0x30, 0xc0, 0x40))],
    # 32 pixels only, left half blue, right half amber, the top eight rows clear: scaled to 16.
    'large_only': [image(32, lambda x, y: None if y < 8 else (0x20, 0x50, 0xe0) if x < 16 else (0xe0, 0xa0, 0x00))],
    # Without alpha, as older icons are: 24-bit, and 32-bit with every alpha byte 0; the left
    # half is clear by the mask.
    'masked24': [image(16, lambda x, y: None if x < 8 else (0x10, 0x70, 0x30), bits=24)],
    'masked32': [image(16, lambda x, y: None if x < 8 else (0x70, 0x50, 0x10), alpha=False)],
    # The choice: 48, 24 and 8 pixels give the 24-pixel one (the smallest larger); 8 and 12 the
    # 12-pixel one (the largest smaller, scaled up).
    'larger_choice': [image(48, (0xff, 0, 0)), image(24, (0, 0xff, 0)), image(8, (0, 0, 0xff))],
    'smaller_choice': [image(8, (0xff, 0, 0)), image(12, (0, 0, 0xff))],
}
PROGRAMS = {
    'icon_two_sizes': ['two_sizes', 'large_only'],  # the first group is the program's icon
    'icon_large_only': ['large_only'],
    'icon_masked24': ['masked24'],
    'icon_masked32': ['masked32'],
    'icon_larger_choice': ['larger_choice'],
    'icon_smaller_choice': ['smaller_choice'],
}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', required=True)
    out = ap.parse_args().out
    os.makedirs(out, exist_ok=True)

    def write(name, data):
        path = os.path.join(out, name)
        try:
            with open(path, 'rb') as f:
                if f.read() == data:
                    return
        except OSError:
            pass
        with open(path, 'wb') as f:
            f.write(data)

    for name, images in ICONS.items():
        write(name + '.ico', ico(images))
    for name, groups in PROGRAMS.items():
        rc = ''.join('%d ICON "%s.ico"\n' % (i + 1, g) for i, g in enumerate(groups))
        write(name + '.rc', rc.encode())


if __name__ == '__main__':
    main()
