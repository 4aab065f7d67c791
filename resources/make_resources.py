#!/usr/bin/env python3
"""Builds the icons, the menu picture strips and the JPEG pictures of Quorvel from the text art in art/.

Usage: make_resources.py --out DIR [--samples DIR] [--check]

DIR receives mainicon.ico, info.ico, exit.ico, clock.ico, help.ico, reload.ico, the menu
strips bookmarkimages.bmp, browserimages.bmp and findimages.bmp with their 32-pixel
counterparts bookmarkimages32.bmp, browserimages32.bmp and findimages32.bmp, and stars.jpg;
the samples directory (default DIR/samples) receives the splash pictures oxalogo.jpg and
quorvel12.jpg. --check then reads every file back and verifies
its kind and size, and that the committed samples next to this script match the fresh ones.

Only integer arithmetic touches pixel values, so the output is the same byte for byte on
every machine, which lets the committed samples be checked against the script.
"""
import argparse
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, 'art')

MAGENTA = (255, 0, 255)
PANEL = (240, 240, 255)


# ---------------------------------------------------------------- text art

def load_art(name):
    """Returns (palette, pictures) of art/NAME.txt; palette maps a character to (r, g, b) or
    None for transparent; each picture is (width, height, rows of characters)."""
    path = os.path.join(ART, name + '.txt')
    palette, pictures, mode = {}, [], None
    with open(path, encoding='ascii') as f:
        for n, line in enumerate(f.read().split('\n'), 1):
            if not line or line.startswith('#'):
                continue
            where = '%s:%d' % (os.path.basename(path), n)
            if line == 'palette':
                mode = 'palette'
            elif line.startswith('picture '):
                w, h = (int(v) for v in line.split()[1].split('x'))
                pictures.append((w, h, []))
                mode = 'picture'
            elif mode == 'palette':
                ch, colour = line[0], line[1:].split()[0]
                palette[ch] = None if colour == 'none' else tuple(bytes.fromhex(colour))
            elif mode == 'picture':
                w, h, rows = pictures[-1]
                if len(line) != w or len(rows) == h:
                    sys.exit('%s: row does not fit a %dx%d picture' % (where, w, h))
                unknown = set(line) - set(palette)
                if unknown:
                    sys.exit('%s: characters not in the palette: %s' % (where, ''.join(sorted(unknown))))
                rows.append(line)
            else:
                sys.exit('%s: unexpected line' % where)
    for w, h, rows in pictures:
        if len(rows) != h:
            sys.exit('%s: a %dx%d picture has %d rows' % (path, w, h, len(rows)))
    return palette, pictures


def to_rgba(palette, picture):
    """Rows of (r, g, b, a) pixels, a being 0 or 255."""
    w, h, rows = picture
    out = []
    for row in rows:
        line = []
        for ch in row:
            c = palette[ch]
            line.append((0, 0, 0, 0) if c is None else c + (255,))
        out.append(line)
    return out


def load_font(name):
    glyphs, current = {}, None
    with open(os.path.join(ART, name + '.txt'), encoding='ascii') as f:
        for line in f.read().split('\n'):
            if not line or line.startswith('#'):
                continue
            if line.startswith('glyph '):
                current = glyphs.setdefault(line.split()[1], [])
            else:
                current.append(line)
    return glyphs


# ---------------------------------------------------------------- .ico and .bmp

def ico_bytes(images):
    """An .ico holding each rows-of-RGBA image as a 32-bit image with its AND mask."""
    blobs = []
    for img in images:
        h, w = len(img), len(img[0])
        xor = bytearray()
        for row in reversed(img):                       # bottom-up, as in every DIB
            for r, g, b, a in row:
                xor += bytes((b, g, r, a))
        mask_stride = (w + 31) // 32 * 4
        mask = bytearray()
        for row in reversed(img):
            line = bytearray(mask_stride)
            for x, px in enumerate(row):
                if px[3] == 0:
                    line[x // 8] |= 0x80 >> (x % 8)
            mask += line
        header = struct.pack('<IiiHHIIiiII', 40, w, 2 * h, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        blobs.append((w, h, header + xor + mask))
    out = bytearray(struct.pack('<HHH', 0, 1, len(blobs)))
    offset = 6 + 16 * len(blobs)
    for w, h, blob in blobs:
        out += struct.pack('<BBBBHHII', w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for _, _, blob in blobs:
        out += blob
    return bytes(out)


def bmp_bytes(rgb_rows):
    """A 24-bit bottom-up .bmp of rows of (r, g, b)."""
    h, w = len(rgb_rows), len(rgb_rows[0])
    stride = (w * 3 + 3) // 4 * 4
    data = bytearray()
    for row in reversed(rgb_rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + bytes(stride - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + len(info) + len(data), 0, 0, 14 + len(info)) + info + data


# ---------------------------------------------------------------- baseline JPEG encoder

# Quantisation and Huffman tables of the JPEG standard's Annex K.
Q_LUMA = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
          14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
          18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
          49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
Q_CHROMA = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
            24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32

DC_LUMA_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_CHROMA_BITS = [0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0]
DC_VALUES = list(range(12))
AC_LUMA_BITS = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d]
AC_LUMA_VALUES = bytes.fromhex(
    '01020300041105122131410613516107227114328191a1082342b1c11552d1f0'
    '2433627282090a161718191a25262728292a3435363738393a43444546474849'
    '4a535455565758595a636465666768696a737475767778797a83848586878889'
    '8a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5'
    'c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8'
    'f9fa')
AC_CHROMA_BITS = [0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77]
AC_CHROMA_VALUES = bytes.fromhex(
    '000102031104052131061241510761711322328108144291a1b1c109233352f0'
    '156272d10a162434e125f11718191a262728292a35363738393a434445464748'
    '494a535455565758595a636465666768696a737475767778797a828384858687'
    '88898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3'
    'c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8'
    'f9fa')

# Each AC table must code every (run, size) pair once, plus end-of-block and the run of 16.
for _bits, _values in ((AC_LUMA_BITS, AC_LUMA_VALUES), (AC_CHROMA_BITS, AC_CHROMA_VALUES)):
    assert sum(_bits) == len(_values) == 162
    assert set(_values) == {0x00, 0xF0} | {(r << 4) | s for r in range(16) for s in range(1, 11)}

ZIGZAG = sorted(range(64), key=lambda i: (i // 8 + i % 8, (i // 8) if (i // 8 + i % 8) % 2 else (i % 8)))

# DCT basis scaled by 2**12 and rounded, so the transform runs in exact integers.
DCT_SHIFT = 12
DCT = [[round((math.sqrt(0.125) if u == 0 else 0.5) * math.cos((2 * x + 1) * u * math.pi / 16) * (1 << DCT_SHIFT))
        for x in range(8)] for u in range(8)]


def huffman_codes(bits, values):
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


def scaled_quant(table, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (q * scale + 50) // 100)) for q in table]


class BitWriter:
    def __init__(self):
        self.out, self.acc, self.n = bytearray(), 0, 0

    def put(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.n += length
        while self.n >= 8:
            self.n -= 8
            byte = (self.acc >> self.n) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:                            # byte stuffing inside entropy-coded data
                self.out.append(0)
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.put(0x7F, 8 - self.n)                  # pad with one-bits


def fdct_quantise(block, quant):
    """Forward DCT of 64 level-shifted samples, quantised, in zig-zag order."""
    rows = [block[8 * y:8 * y + 8] for y in range(8)]
    tmp = [[sum(c * s for c, s in zip(DCT[u], row)) for u in range(8)] for row in rows]
    out = [0] * 64
    for v in range(8):
        cv = DCT[v]
        for u in range(8):
            f = sum(cv[y] * tmp[y][u] for y in range(8))
            q = quant[8 * v + u] << (2 * DCT_SHIFT)
            out[8 * v + u] = (f + q // 2) // q if f >= 0 else -((-f + q // 2) // q)
    return [out[i] for i in ZIGZAG]


def jpeg_bytes(rgb_rows, quality):
    """A baseline JFIF JPEG, 4:4:4, with the standard Huffman tables."""
    h, w = len(rgb_rows), len(rgb_rows[0])
    qy, qc = scaled_quant(Q_LUMA, quality), scaled_quant(Q_CHROMA, quality)
    dcy, dcc = huffman_codes(DC_LUMA_BITS, DC_VALUES), huffman_codes(DC_CHROMA_BITS, DC_VALUES)
    acy, acc = huffman_codes(AC_LUMA_BITS, AC_LUMA_VALUES), huffman_codes(AC_CHROMA_BITS, AC_CHROMA_VALUES)

    # Fixed-point YCbCr conversion, level-shifted by 128; edges are repeated to fill the blocks.
    bw, bh = (w + 7) // 8 * 8, (h + 7) // 8 * 8
    planes = ([], [], [])
    for y in range(bh):
        row = rgb_rows[min(y, h - 1)]
        for x in range(bw):
            r, g, b = row[min(x, w - 1)]
            planes[0].append(((19595 * r + 38470 * g + 7471 * b + 32768) >> 16) - 128)
            planes[1].append((-11056 * r - 21712 * g + 32768 * b + 32768) >> 16)
            planes[2].append((32768 * r - 27440 * g - 5328 * b + 32768) >> 16)

    bits = BitWriter()
    previous = [0, 0, 0]
    tables = [(qy, dcy, acy), (qc, dcc, acc), (qc, dcc, acc)]
    for by in range(0, bh, 8):
        for bx in range(0, bw, 8):
            for c in range(3):
                plane = planes[c]
                block = []
                for y in range(by, by + 8):
                    block += plane[y * bw + bx:y * bw + bx + 8]
                quant, dc_codes, ac_codes = tables[c]
                coef = fdct_quantise(block, quant)
                diff = coef[0] - previous[c]
                previous[c] = coef[0]
                size = abs(diff).bit_length()
                bits.put(*dc_codes[size])
                if size:
                    bits.put(diff if diff > 0 else diff + (1 << size) - 1, size)
                run = 0
                for v in coef[1:]:
                    if v == 0:
                        run += 1
                        continue
                    while run > 15:
                        bits.put(*ac_codes[0xF0])
                        run -= 16
                    size = abs(v).bit_length()
                    bits.put(*ac_codes[(run << 4) | size])
                    bits.put(v if v > 0 else v + (1 << size) - 1, size)
                    run = 0
                if run:
                    bits.put(*ac_codes[0x00])
    bits.flush()

    def segment(marker, payload):
        return struct.pack('>BBH', 0xFF, marker, len(payload) + 2) + payload

    def dht(cls_id, counts, values):
        return bytes([cls_id]) + bytes(counts) + bytes(values)

    out = bytearray(b'\xFF\xD8')
    out += segment(0xE0, b'JFIF\x00\x01\x01\x00' + struct.pack('>HH', 1, 1) + b'\x00\x00')
    out += segment(0xDB, b'\x00' + bytes(qy[i] for i in ZIGZAG) + b'\x01' + bytes(qc[i] for i in ZIGZAG))
    out += segment(0xC0, struct.pack('>BHHB', 8, h, w, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    out += segment(0xC4, dht(0x00, DC_LUMA_BITS, DC_VALUES) + dht(0x10, AC_LUMA_BITS, AC_LUMA_VALUES)
                   + dht(0x01, DC_CHROMA_BITS, DC_VALUES) + dht(0x11, AC_CHROMA_BITS, AC_CHROMA_VALUES))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += bits.out + b'\xFF\xD9'
    return bytes(out)


# ---------------------------------------------------------------- the pictures

ICONS = ['mainicon', 'info', 'exit', 'clock', 'help', 'reload']
LIST_PICTURES = ['list0_folder', 'list1_folder_open', 'list2_link', 'list3_yellow_folder',
                 'list4_yellow_folder_open', 'list5_page', 'list6_shortcut']
# Pictures 12 and 13, appended after the five icons: links of the Chromium family and Firefox.
BROWSER_PICTURES = ['list12_chromium_link', 'list13_firefox_link']
# Pictures 14 and 15, appended after them: the "Find Bookmark..." entry, and a visited page's row in the Find window.
FIND_PICTURES = ['list14_find', 'list15_history']
# Each strip's file name and pictures; NAME.bmp holds them at 16 pixels, NAME32.bmp at 32.
STRIPS = [('bookmarkimages', LIST_PICTURES), ('browserimages', BROWSER_PICTURES), ('findimages', FIND_PICTURES)]


def make_icon(name):
    palette, pictures = load_art('icon_' + name)
    return ico_bytes([to_rgba(palette, p) for p in pictures])


def picture_of_size(name, size):
    """The SIZExSIZE picture of art/NAME.txt as rows of RGBA."""
    palette, pictures = load_art(name)
    for picture in pictures:
        if picture[:2] == (size, size):
            return to_rgba(palette, picture)
    sys.exit('%s: no %dx%d picture' % (name, size, size))


def make_strip(names, size=16):
    """The SIZExSIZE menu pictures side by side, magenta where they are transparent."""
    strip = [[] for _ in range(size)]
    for name in names:
        for y, row in enumerate(picture_of_size(name, size)):
            strip[y] += [px[:3] if px[3] else MAGENTA for px in row]
    return bmp_bytes(strip)


def make_stars():
    palette, (picture,) = load_art('stars')
    return jpeg_bytes([[px[:3] for px in row] for row in to_rgba(palette, picture)], 95)


def blend(a, b, cov, scale):
    """Colour a covered by b in cov parts of scale."""
    return tuple((x * (scale - cov) + y * cov + scale // 2) // scale for x, y in zip(a, b))


def make_logo():
    """The maker's logo, 343x213: the panel colour with a pale emblem, a bookmark ribbon in a
    ring, set between the caption and the link so that the text over it stays readable."""
    w, h, ss = 343, 213, 4
    cx, cy = 171 * ss + ss // 2, 104 * ss + ss // 2     # emblem centre in sub-pixels
    r_out, r_in = 31 * ss, 26 * ss
    ring, ribbon, ribbon_edge, rim = (168, 210, 218), (132, 192, 200), (104, 170, 180), (214, 222, 248)
    rx0, rx1, ry0, ry1 = cx - 9 * ss, cx + 9 * ss, cy - 21 * ss, cy + 19 * ss
    notch = 8 * ss

    def colour_at(sx, sy):
        d2 = (sx - cx) ** 2 + (sy - cy) ** 2
        if rx0 <= sx < rx1 and ry0 <= sy < ry1:
            # swallowtail: cut a V into the lower end of the ribbon
            if sy >= ry1 - notch and abs(sx - cx) * notch < (sy - (ry1 - notch)) * (rx1 - cx):
                pass
            elif sx < rx0 + ss * 2 or sx >= rx1 - ss * 2:
                return ribbon_edge
            else:
                return ribbon
        if r_in * r_in <= d2 < r_out * r_out:
            return ring
        if (r_out + 3 * ss) ** 2 <= d2 < (r_out + 4 * ss) ** 2:
            return rim
        return PANEL

    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            sx0, sy0 = x * ss, y * ss
            if abs(sx0 - cx) > (r_out + 5 * ss) or abs(sy0 - cy) > (r_out + 5 * ss):
                row.append(PANEL)
                continue
            acc = [0, 0, 0]
            for sy in range(sy0, sy0 + ss):
                for sx in range(sx0, sx0 + ss):
                    c = colour_at(sx, sy)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            n = ss * ss
            row.append(tuple((v + n // 2) // n for v in acc))
        rows.append(row)
    return jpeg_bytes(rows, 90)


def make_banner():
    """The banner strip, 343x33: the word Quorvel in the pixel font, white on a teal gradient."""
    w, h, scale = 343, 33, 3
    left, right = (0, 86, 96), (70, 160, 170)
    rows = [[blend(left, right, x, w - 1) for x in range(w)] for _ in range(h)]
    for x in range(w):
        rows[h - 1][x] = (30, 60, 70)
    font = load_font('banner_font')
    pen, top = 10, (h - 7 * scale) // 2
    for ch in 'Quorvel':
        glyph = font[ch]
        for shadow, colour in ((1, (0, 50, 58)), (0, (255, 255, 255))):
            for gy, line in enumerate(glyph):
                for gx, ink in enumerate(line):
                    if ink == 'X':
                        for y in range(scale):
                            for x in range(scale):
                                rows[top + gy * scale + y + shadow][pen + gx * scale + x + shadow] = colour
        pen += (len(glyph[0]) + 1) * scale
    return jpeg_bytes(rows, 92)


# ---------------------------------------------------------------- checking

def ico_sizes(data):
    reserved, kind, count = struct.unpack_from('<HHH', data)
    assert reserved == 0 and kind == 1, 'not an icon file'
    return sorted((data[6 + 16 * i] or 256, data[7 + 16 * i] or 256) for i in range(count))


def bmp_size(data):
    assert data[:2] == b'BM', 'not a bitmap file'
    w, h, _, bpp = struct.unpack_from('<iiHH', data, 18)
    return w, h, bpp


def jpeg_size(data):
    assert data[:2] == b'\xFF\xD8', 'not a JPEG file'
    i = 2
    while i + 4 <= len(data):
        marker, length = data[i + 1], struct.unpack_from('>H', data, i + 2)[0]
        if marker == 0xC0:
            h, w = struct.unpack_from('>HH', data, i + 5)
            return w, h
        i += 2 + length
    raise AssertionError('no baseline frame header')


def opaque_box(picture):
    """(left, top, right, bottom) of the opaque pixels, right and bottom exclusive."""
    xs = [x for row in picture for x, px in enumerate(row) if px[3]]
    ys = [y for y, row in enumerate(picture) if any(px[3] for px in row)]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def check_large_art(name, problems):
    """The 32-pixel picture must be drawn for its size, not the small one doubled, and fill the
    same part of its cell (to a pixel), so a menu's pictures keep their size and margins at every DPI."""
    small, large = picture_of_size(name, 16), picture_of_size(name, 32)
    if large == [[px for px in row for _ in range(2)] for row in small for _ in range(2)]:
        problems.append('%s: the 32x32 picture is the 16x16 one doubled' % name)
    want, got = [2 * v for v in opaque_box(small)], opaque_box(large)
    if max(abs(a - b) for a, b in zip(want, got)) > 1:
        problems.append('%s: the 32x32 picture covers %r, the 16x16 one %r at twice its size' % (name, got, want))


def check(out, samples):
    problems = []

    def expect(name, got, want):
        if got != want:
            problems.append('%s: %r, expected %r' % (name, got, want))

    for name in ICONS:
        with open(os.path.join(out, name + '.ico'), 'rb') as f:
            expect(name + '.ico', ico_sizes(f.read()), [(16, 16), (32, 32)])
    for name, pictures in STRIPS:
        for suffix, size in (('', 16), ('32', 32)):
            with open(os.path.join(out, name + suffix + '.bmp'), 'rb') as f:
                expect(name + suffix + '.bmp', bmp_size(f.read()), (size * len(pictures), size, 24))
        for picture in pictures:
            check_large_art(picture, problems)
    with open(os.path.join(out, 'stars.jpg'), 'rb') as f:
        expect('stars.jpg', jpeg_size(f.read()), (60, 12))
    for name, size in (('oxalogo.jpg', (343, 213)), ('quorvel12.jpg', (343, 33))):
        with open(os.path.join(samples, name), 'rb') as f:
            fresh = f.read()
        expect(name, jpeg_size(fresh), size)
        committed = os.path.join(HERE, 'samples', name)
        if os.path.abspath(committed) != os.path.abspath(os.path.join(samples, name)):
            with open(committed, 'rb') as f:
                if f.read() != fresh:
                    problems.append('samples/%s differs from what the script makes; regenerate it' % name)
    for p in problems:
        print('make_resources: ' + p, file=sys.stderr)
    return not problems


def write(path, data):
    """Writes only when the content changes, so the build does not relink for nothing."""
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, 'wb') as f:
        f.write(data)


def main():
    ap = argparse.ArgumentParser(description='Builds the icons, menu pictures and JPEG pictures of Quorvel.')
    ap.add_argument('--out', required=True, help='directory for the icons, the menu strip and the stars')
    ap.add_argument('--samples', help='directory for the sample splash pictures (default OUT/samples)')
    ap.add_argument('--check', action='store_true', help='verify the outputs afterwards')
    args = ap.parse_args()
    samples = args.samples or os.path.join(args.out, 'samples')
    os.makedirs(args.out, exist_ok=True)
    os.makedirs(samples, exist_ok=True)
    for name in ICONS:
        write(os.path.join(args.out, name + '.ico'), make_icon(name))
    for name, pictures in STRIPS:
        write(os.path.join(args.out, name + '.bmp'), make_strip(pictures))
        write(os.path.join(args.out, name + '32.bmp'), make_strip(pictures, 32))
    write(os.path.join(args.out, 'stars.jpg'), make_stars())
    write(os.path.join(samples, 'oxalogo.jpg'), make_logo())
    write(os.path.join(samples, 'quorvel12.jpg'), make_banner())
    if args.check and not check(args.out, samples):
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
