#!/usr/bin/env python3
"""Writes the seed files of the fuzz corpora: small body.txt files and small BMP pictures
in each layout the BMP reader knows (bit depths, RLE, bit fields, top-down, OS/2 header)."""
import os
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(here, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


BODIES = {
    "two_cities.txt": b"Bratislava\n120 480\nKo\xc5\xa1ice\n700 210\n",
    "crlf_and_stray.txt": b"Nitra\r\n300 400\r\n\r\n",
    "split_numbers.txt": b"Trnava\n412\n300\nZilina\n  412\t300 koniec\n",
    "signs.txt": b"A\n+5 -0\nB\n-2147483648 2147483647\n",
    "too_big.txt": b"A\n2147483648 1\n",
    "ctrl_z.txt": b"A\n1 2\n\x1aB\n3 4\n",
    "bom_and_blanks.txt": b"\xef\xbb\xbf  Mesto \n5 5\n   \n",
    "bad_token.txt": b"A\n12x 4\n",
    "cr_only.txt": b"A\r1 2\rB\r3 4",
}


def utf16(text, big_endian):
    return ("\ufeff" + text).encode("utf-16-be" if big_endian else "utf-16-le")


# body.txt with what the checker reports and the mends take off, one quirk or more each.
CHECKED_BODIES = {
    "bom_1250_stray.txt": b"\xef\xbb\xbfKo\x9aice\r\n100 200\r\n\r\n",
    "utf16le.txt": utf16("Žilina\n10 20\n\n", False),
    "utf16be.txt": utf16("Žilina\r\n10 20\r\n", True),
    "clashes.txt": b"A\n100 100\nB\n101 101\nA\n4 300\nC\n800 1\n \t\n",
    "invalid.txt": b"A\n1 2\nB\n3 x\n",
    "two_marks.txt": b"\xef\xbb\xbf\xef\xbb\xbfA\n1 2\n",
}


SLOVAK = "ľščťžýáíéúäôň ĽŠČŤŽ"

# Lists of places in each form the places parser reads (its test table), and a few it refuses.
PLACES = {
    "tabs.tsv": b"Nitra\t48.3\t18.1\n",
    "tabs_decimal_comma.tsv": b"# kraj\r\n\r\nNitra\t48,3\t18,1\r\nTrnava\t+48.4\t1.76e1",
    "cr_only.tsv": b"A\t1\t2\rB\t3\t4\r",
    "semicolons.csv": b"N\xc3\xa1zov;\xc5\xa0\xc3\xadrka;D\xc4\xba\xc5\xbeka\nNitra;48,3;18,1;78353;;\n;;;\n",
    "commas_quoted.csv": b'name,lat,lon\nNitra,"48,3","18,1"\n"Nitra; ""pod Zoborom""",48.3,18.1\n',
    "stray_quote.tsv": b'Nitra "Zobor\t48.3\t18.1\n"\t"\n',
    "bom.tsv": b"\xef\xbb\xbfNitra\t48.3\t18.1\n",
    "utf16le.txt": utf16(SLOVAK + "\t48,3\t18,1\r\n", False),
    "utf16be.txt": utf16(SLOVAK + ";48,3;18,1\n", True),
    "utf16_broken.txt": b"\xff\xfeA\x00\x00\xd8\t\x001\x00\t\x002\x00\x00",
    "windows1250.txt": SLOVAK.encode("cp1250") + b"\t48,3\t18,1\r\n",
    "dms.tsv": "Pre\u0161ov\t48\u00b059\u203254\u2033N\t21\u00b013\u203258\u2033E\n"
               "Pre\u0161ov\t48\u00b059'54\"N\t21\u00b013'58\"E\n".encode(),
    "dms_spaces.csv": b"P;48 59 54 N;21 13 58 E\nQ;N 48 59,9;E21 13.5\n",
    "slovak_hemispheres.csv": "P;48\u00b059\u203254\u2033 s. \u0161.;21\u00b013\u203258\u2033 v. d.\n"
                              "L;12\u00b02\u2032 j.\u0161.;77\u00b02\u2032 z. d.\n".encode(),
    "web_map.tsv": "P\t48.99839, 21.23393\nQ\t48\u00b059\u203254\u2033N 21\u00b013\u203258\u2033E\n"
                   "R\t48,99839 21,23393\t88680\n".encode(),
    "names_only.txt": "N\u00e1zov\nVie\u010fe\u0148\nMn\u00edchov;;\n".encode(),
    "pixels.tsv": b"name\tx\ty\nA\t120\t480\nB\t12,5\t4\nC\t7 9\nD\t-5\t1\n",
    "bad_lines.tsv": b"Nitra\t4x\t18\nKo\xc5\xa1ice\t48.7\n\xc5\xbdilina\t95\t18.7\nA\t48\xc2\xb060\xe2\x80\xb2N\t17\n"
                     b"A\t-48\xc2\xb0S\t17\nA\t21\xc2\xb0E\t48\xc2\xb0N\n\t48\t17\nNitra\t4x\t18\n",
    "decimal_commas_cut.csv": b"Nitra,48,3,18,1\nTrnava,48.4,17.6\n",
    "duplicates.tsv": b"A\t48\t17\nA\t48,0\t17\nB\nB\n",
    "blanks_for_tabs.tsv": b"Nitra 48.3 18.1\nPraha 5\n",
}


def bmp_file(dib, pixels, palette=b""):
    offset = 14 + len(dib) + len(palette)
    size = offset + len(pixels)
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset) + dib + palette + pixels


def info_header(w, h, bpp, compression=0, image_size=0, colors=0, size=40):
    head = struct.pack("<IiiHHIIiiII", size, w, h, 1, bpp, compression, image_size, 2835, 2835,
                       colors, 0)
    return head + b"\0" * (size - 40)


def rows(w, h, bpp, value):
    stride = ((w * bpp + 31) // 32) * 4
    out = b""
    for y in range(h):
        row = bytes(((x + y) * value) & 0xFF for x in range(stride))
        out += row
    return out


def palette(n):
    return b"".join(struct.pack("<BBBB", (i * 37) & 255, (i * 91) & 255, (i * 13) & 255, 0)
                    for i in range(n))


def pictures():
    w, h = 5, 3
    out = {}
    out["rgb24.bmp"] = bmp_file(info_header(w, h, 24), rows(w, h, 24, 7))
    out["rgb32.bmp"] = bmp_file(info_header(w, h, 32), rows(w, h, 32, 5))
    out["rgb16.bmp"] = bmp_file(info_header(w, h, 16), rows(w, h, 16, 3))
    out["pal8.bmp"] = bmp_file(info_header(w, h, 8, colors=4), rows(w, h, 8, 1)[:0] +
                               bytes([(x + y) % 4 for y in range(h) for x in range(8)]),
                               palette(4))
    out["pal4.bmp"] = bmp_file(info_header(w, h, 4, colors=16), rows(w, h, 4, 17), palette(16))
    out["mono.bmp"] = bmp_file(info_header(w, h, 1, colors=2), rows(w, h, 1, 85), palette(2))
    out["top_down.bmp"] = bmp_file(info_header(w, -h, 24), rows(w, h, 24, 11))
    # RLE8: a run, an absolute run, end of line, a delta, end of bitmap.
    rle8 = bytes([3, 1, 0, 3, 2, 0, 1, 0, 0, 0, 0, 2, 1, 1, 2, 3, 0, 0, 0, 1])
    out["rle8.bmp"] = bmp_file(info_header(w, h, 8, compression=1, image_size=len(rle8),
                                           colors=4), rle8, palette(4))
    rle4 = bytes([4, 0x12, 0, 4, 0x34, 0x56, 0, 0, 5, 0x77, 0, 1])
    out["rle4.bmp"] = bmp_file(info_header(w, h, 4, compression=2, image_size=len(rle4),
                                           colors=16), rle4, palette(16))
    # Bit fields: 5-6-5 in 16 bits, and a v5 header with alpha in 32 bits.
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    out["bitfields565.bmp"] = bmp_file(info_header(w, h, 16, compression=3), rows(w, h, 16, 9),
                                       masks)
    v5 = bytearray(info_header(w, h, 32, compression=3, size=124))
    v5[40:56] = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    out["v5_alpha.bmp"] = bmp_file(bytes(v5), rows(w, h, 32, 13))
    # OS/2 1.x core header with a 3-byte palette.
    core = struct.pack("<IHHHH", 12, w, h, 1, 1)
    out["os2_core.bmp"] = bmp_file(core, rows(w, h, 1, 85),
                                   b"\0\0\0\xff\xff\xff")
    # Cut files: Qt's reader stops quietly, the loader has to notice. And an empty one, whose
    # fallback read once set aside the whole allocation limit.
    out["cut_rgb24.bmp"] = out["rgb24.bmp"][:80]
    out["cut_rle8.bmp"] = out["rle8.bmp"][:-3]
    out["empty.bmp"] = b""
    # Larger than the canvas, so drawing cuts it.
    out["wide.bmp"] = bmp_file(info_header(800, 1, 24), bytes(2400))
    return out


def quiz_archives():
    """Small quiz files: a sound one, stored and deflated, and the shapes a hostile one takes."""
    import io
    import zipfile

    def archive(entries, method=zipfile.ZIP_DEFLATED):
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w", method) as z:
            for name, data in entries:
                info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
                info.compress_type = method
                info.flag_bits |= 0x800
                z.writestr(info, data)
        return buffer.getvalue()

    bmp = bmp_file(info_header(2, 2, 24), rows(2, 2, 24, 0))
    quiz = [("body.txt", BODIES["two_cities.txt"]), ("slepamapa.bmp", bmp), ("cela.bmp", bmp)]
    return {
        "deflated.kolvara": archive(quiz + [("kviz.txt", "Autor: učiteľ\n".encode())]),
        "stored.kolvara": archive(quiz + [("mena.txt", b"A\t1 2\n")], zipfile.ZIP_STORED),
        "stray.kolvara": archive(quiz + [("../x", b"x"), ("sub/body.txt", b"A\n1 1\n")]),
        "missing.kolvara": archive(quiz[:2]),
        "zeros.kolvara": archive(quiz[:2] + [("cela.bmp", bytes(1 << 16))]),
    }


def main():
    for name, data in quiz_archives().items():
        write("quiz_archive", name, data)
    for name, data in BODIES.items():
        write("body_reader", name, data)
    for name, data in pictures().items():
        write("picture", name, data)
    for name, data in PLACES.items():
        write("places", name, data)
    for name, data in CHECKED_BODIES.items():
        write("body_check", name, data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
