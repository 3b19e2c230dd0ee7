#!/usr/bin/env python3
"""Writes the seeds of the open data's fuzz corpus: each shipped layer of data/geo cut down
to a few records round Slovakia, in the same format (scripts/extract/make_open_data.py),
and unpacked."""
import os
import struct
import sys
import zlib

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, os.path.join(root, "scripts", "extract"))
import make_open_data as fmt  # noqa: E402


class Reader:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.letter, self.exponent = chr(data[5]), data[6]
        self.d = zlib.decompress(data[12:])
        self.p = 0

    def n(self):
        v = shift = 0
        while True:
            b = self.d[self.p]
            self.p += 1
            v |= (b & 0x7F) << shift
            shift += 7
            if not b & 0x80:
                return v

    def z(self):
        v = self.n()
        return (v >> 1) ^ -(v & 1)

    def s(self):
        k = self.n()
        t = self.d[self.p:self.p + k].decode("utf-8")
        self.p += k
        return t

    def ss(self):
        return [self.s() for _ in range(self.n())]

    def parts(self):
        out = []
        for _ in range(self.n()):
            x = y = 0
            pts = []
            for _ in range(self.n()):
                x += self.z()
                y += self.z()
                pts.append((x, y))
            out.append(pts)
        return out


def near_slovakia(parts):
    return any(160000 <= x <= 230000 and 470000 <= y <= 500000 for p in parts for x, y in p)


def write(name, letter, exponent, payload):
    """The file as shipped, and its unpacked contents behind the byte that names its layer
    to the fuzzer."""
    folder = os.path.join(here, "corpus", "geo_store")
    os.makedirs(folder, exist_ok=True)
    fmt.write_layer(os.path.join(folder, name), letter, exponent, payload)
    with open(os.path.join(folder, name.replace(".kgeo", ".unpacked")), "wb") as f:
        f.write(bytes(["BLWP".index(letter)]) + bytes(payload))


def main():
    geo = os.path.join(root, "data", "geo")
    r = Reader(os.path.join(geo, "borders.kgeo"))
    arcs = r.parts()
    last = 0

    def rings():
        nonlocal last
        out = []
        for _ in range(r.n()):
            refs = []
            for _ in range(r.n()):
                z = r.z()
                last += z >> 1
                refs.append((last, not z & 1))
            out.append(refs)
        return out

    countries = [(r.s(), r.s(), r.s(), rings()) for _ in range(r.n())]
    regions = [[r.s(), r.s(), r.s(), r.s(), r.ss(), rings()] for _ in range(r.n())]
    countries = [c for c in countries if c[0] in ("SK", "AT")]
    regions = [g for g in regions if g[0] == "SK" and g[1] in ("02", "05", "07")]
    write("borders.kgeo", "B", r.exponent, fmt.borders_payload(arcs, countries, regions))

    for name, letter in (("lakes.kgeo", "L"), ("rivers.kgeo", "W")):
        r = Reader(os.path.join(geo, name))
        rows = [(r.s(), r.parts()) for _ in range(r.n())]
        keep = [row for row in rows if near_slovakia(row[1])][:4]
        out = bytearray()
        fmt.uleb(len(keep), out)
        for title, parts in keep:
            fmt.string(title, out)
            fmt.parts(parts, out)
        write(name, letter, r.exponent, out)

    # Places: the columns of the shipped file, for the places of Slovakia of at least
    # 20,000 inhabitants and both records named Komárno.
    r = Reader(os.path.join(geo, "places.kgeo"))
    tables = [r.ss() for _ in range(3)]
    n = r.n()
    ids, last = [], 0
    for _ in range(n):
        last += r.n()
        ids.append(last)
    cols = [[tables[k][r.n()] for _ in range(n)] for k in range(3)]
    pops = [r.n() for _ in range(n)]
    pos, lat, lon = [], 0, 0
    for _ in range(n):
        lat += r.z()
        lon += r.z()
        pos.append((lon, lat))
    names = [r.s() for _ in range(n)]
    sks = [r.s() for _ in range(n)]
    alts = [r.ss() for _ in range(n)]
    rows = [(ids[i], cols[0][i], cols[1][i], cols[2][i], pops[i], pos[i], names[i], sks[i],
             alts[i][:3]) for i in range(n)
            if cols[0][i] == "SK" and (pops[i] >= 20000 or names[i] == "Komárno")]
    payload = fmt.places_payload(rows)
    write("places.kgeo", "P", r.exponent, payload)


if __name__ == "__main__":
    main()
