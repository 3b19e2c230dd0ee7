#!/usr/bin/env python3
"""Turns the upstream open data into the compact files under data/geo.

Called by scripts/extract-open-data.sh, which installs the upstream packages and dumps
the GSHHG lakes and rivers with GMT into a work directory first.  Only the standard
library is used; every output is written in a fixed order, so a rerun gives the same
bytes.

Usage: make_open_data.py DATAMAPS_DATA CITIES500 GEONAMES_SK_MO EXONYMS_SK_TSV
                         ISO_CODES_JSON ISO_CODES_SK_LOCALE WORKDIR OUTDIR
                         [OSM_RIVERS_GEOJSON OSM_LAKES_GEOJSON]

The rivers and lakes of OpenStreetMap (under the ODbL) go to files of their own,
osm-rivers.kgeo and osm-lakes.kgeo.

The file format (read by tools/engine/geo/geo_store.cpp): "KGEO", version 1, the layer's
letter, the
decimal exponent of its coordinates' unit (4: 1e-4 degrees), a zero byte, then the payload as Qt's qCompress packs it (4-byte big-endian length
and a zlib stream).  The payload is unsigned LEB128 numbers; a string is its UTF-8 length
and bytes; a coordinate is an integer in that unit, each point stored as the zigzag
difference from the previous point of its part.
"""

import gettext
import glob
import json
import math
import os
import re
import struct
import sys
import unicodedata
import zlib

import osm_water
from rings import signed_area
from slovak_transcription import slovak_name

UNIT = 100000  # coordinates in 1e-5 degrees, about a metre, while working
# Stored in 1e-4 degrees (about 11 m, far below the thinning and a map's pixel).
EXPONENT = 4
STEP = 10

# Largest deviation allowed when thinning lines, in 1e-5 degrees of latitude (about 200 m:
# less than a pixel on a 770 px map of one Slovak region).
TOL_BORDERS = 300
TOL_WATER = 300

# Populated places kept: at least this many inhabitants, or a seat of any level.
MIN_POPULATION = 1000
SEATS = {"PPLC", "PPLA", "PPLA2"}
# Alternate names (in Latin letters) kept for places of Europe from ALT_EUROPE inhabitants,
# elsewhere from ALT_WORLD.
ALT_EUROPE = 5000
ALT_WORLD = 50000

# Natural Earth units that belong to an ISO country without being listed under it.
UNIT_COUNTRY = {"KOS": "XK", "SOL": "SO", "CYN": "CY", "KAB": "KZ", "USG": "CU",
                "ESB": "CY", "WSB": "CY"}
EXTRA_COUNTRIES = {"XK": ("Kosovo", "Kosovo")}
# The Slovak short names of states where iso-codes gives the long official form or none
# (its "Türkiye" and "North Macedonia" are untranslated): the names a map and an atlas use.
SK_SHORT = {"BN": "Brunej", "BO": "Bolívia", "FM": "Mikronézia", "IR": "Irán", "LA": "Laos",
            "MD": "Moldavsko", "MK": "Severné Macedónsko", "RU": "Rusko", "SY": "Sýria",
            "TR": "Turecko", "TW": "Taiwan", "TZ": "Tanzánia", "VE": "Venezuela"}


# ---------------------------------------------------------------- encoding

def uleb(n, out):
    if n < 0:
        raise ValueError(n)
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out.append(b | 0x80)
        else:
            out.append(b)
            return


def zigzag(n, out):
    uleb((n << 1) if n >= 0 else ((-n << 1) - 1), out)


def string(s, out):
    b = s.encode("utf-8")
    uleb(len(b), out)
    out.extend(b)


def strings(lst, out):
    uleb(len(lst), out)
    for s in lst:
        string(s, out)


def coarse(ring):
    """A ring or line in the shapes' unit, without repeated points."""
    out = []
    for x, y in ring:
        v = ((x + STEP // 2) // STEP, (y + STEP // 2) // STEP)
        if not out or out[-1] != v:
            out.append(v)
    return out


def coarse_all(rings, closed=True):
    rings = [coarse(r) for r in rings]
    return [r for r in rings if len(r) >= (4 if closed else 2)]


def parts(rings, out):
    uleb(len(rings), out)
    for ring in rings:
        uleb(len(ring), out)
        lx = ly = 0
        for x, y in ring:
            zigzag(x - lx, out)
            zigzag(y - ly, out)
            lx, ly = x, y


def write_layer(path, letter, exponent, payload):
    data = bytes(payload)
    with open(path, "wb") as f:
        f.write(b"KGEO" + bytes([1, ord(letter), exponent, 0]))
        f.write(struct.pack(">I", len(data)))
        f.write(zlib.compress(data, 9))


# ---------------------------------------------------------------- geometry

def q(p):
    return (int(round(p[0] * UNIT)), int(round(p[1] * UNIT)))


def ring_points(coords):
    """A GeoJSON ring as integer points, closed, without repeats."""
    out = []
    for p in coords:
        v = q(p)
        if not out or out[-1] != v:
            out.append(v)
    if out and out[0] != out[-1]:
        out.append(out[0])
    return out


def oriented(ring, ccw):
    a = signed_area(ring)
    if (a > 0) != ccw:
        return ring[::-1]
    return ring


def dissolve(rings):
    """The outline of areas that share their borders point for point: outer rings
    counter-clockwise and holes clockwise, edges met in both directions cancel, the
    rest is chained into rings again (in a fixed order)."""
    edges = {}
    for r in rings:
        for a, b in zip(r, r[1:]):
            if a == b:
                continue
            if edges.get((b, a), 0) > 0:
                edges[(b, a)] -= 1
                if edges[(b, a)] == 0:
                    del edges[(b, a)]
            else:
                edges[(a, b)] = edges.get((a, b), 0) + 1
    out_of = {}
    for (a, b), n in sorted(edges.items()):
        for _ in range(n):
            out_of.setdefault(a, []).append(b)
    for v in out_of.values():
        v.reverse()
    result = []
    for start in sorted(out_of):
        while out_of.get(start):
            ring = [start]
            cur = start
            while True:
                nxt = out_of[cur].pop()
                ring.append(nxt)
                cur = nxt
                if cur == start or not out_of.get(cur):
                    break
            if ring[0] == ring[-1] and len(ring) >= 4:
                result.append(ring)
    return result


def seg_dist(p, a, b, k):
    ax, ay = a[0] * k, a[1]
    bx, by = b[0] * k, b[1]
    px, py = p[0] * k, p[1]
    dx, dy = bx - ax, by - ay
    L = dx * dx + dy * dy
    t = 0.0 if L == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / L))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def simplify(points, tol):
    """Douglas-Peucker with both ends kept; x is scaled by the cosine of the latitude."""
    n = len(points)
    if n < 3:
        return list(points)
    k = math.cos(math.radians(points[n // 2][1] / UNIT))
    keep = [False] * n
    keep[0] = keep[-1] = True
    stack = [(0, n - 1)]
    while stack:
        i, j = stack.pop()
        best, bi = -1.0, -1
        a, b = points[i], points[j]
        for m in range(i + 1, j):
            d = seg_dist(points[m], a, b, k)
            if d > best:
                best, bi = d, m
        if best > tol:
            keep[bi] = True
            stack.append((i, bi))
            stack.append((bi, j))
    return [p for p, kp in zip(points, keep) if kp]


class Thinner:
    """Thins rings so that a border two areas share is thinned the same way in both: the
    rings are cut at their junctions (points with more than two neighbours over all rings)
    into arcs, and each arc is thinned and kept once, whichever way round it is met.  A ring
    becomes a list of (arc, forward)."""

    def __init__(self, rings, tol):
        self.tol = tol
        nb = {}
        for r in rings:
            for a, b in zip(r, r[1:]):
                nb.setdefault(a, set()).add(b)
                nb.setdefault(b, set()).add(a)
        self.junction = {p for p, s in nb.items() if len(s) > 2}
        self.arcs = []
        self.index = {}

    def chain(self, pts):
        key = tuple(pts)
        rkey = key[::-1]
        forward = not rkey < key
        k = key if forward else rkey
        if k not in self.index:
            self.index[k] = len(self.arcs)
            self.arcs.append(simplify(list(k), self.tol))
        return (self.index[k], forward)

    def ring(self, ring):
        pts = ring[:-1]
        cuts = [i for i, p in enumerate(pts) if p in self.junction]
        if not cuts:
            # A ring touching no other: cut at its smallest point and the point farthest
            # from it, so that the same ring met the other way round comes out the same.
            s = min(range(len(pts)), key=lambda i: pts[i])
            pts = pts[s:] + pts[:s]
            far = max(range(len(pts)),
                      key=lambda i: ((pts[i][0] - pts[0][0]) ** 2 + (pts[i][1] - pts[0][1]) ** 2,
                                     pts[i]))
            cuts = [0, far] if far else [0]
        else:
            s = cuts[0]
            pts = pts[s:] + pts[:s]
            cuts = [c - s for c in cuts]
        cuts.append(len(pts))
        pts = pts + [pts[0]]
        return [self.chain(pts[a:b + 1]) for a, b in zip(cuts, cuts[1:])]


def expand(refs, arcs):
    """The points of a ring given as arcs."""
    out = []
    for a, forward in refs:
        pts = arcs[a] if forward else arcs[a][::-1]
        out += pts[1:] if out else pts
    return out


def dissolve_arcs(rings, arcs):
    """dissolve() on rings of arcs: an arc met both ways cancels."""
    count = {}
    for refs in rings:
        for a, f in refs:
            if count.get((a, not f), 0) > 0:
                count[(a, not f)] -= 1
                if not count[(a, not f)]:
                    del count[(a, not f)]
            else:
                count[(a, f)] = count.get((a, f), 0) + 1

    def ends(a, f):
        return (arcs[a][0], arcs[a][-1]) if f else (arcs[a][-1], arcs[a][0])

    out_of = {}
    for (a, f), n in sorted(count.items()):
        for _ in range(n):
            out_of.setdefault(ends(a, f)[0], []).append((a, f))
    for v in out_of.values():
        v.reverse()
    result = []
    for start in sorted(out_of):
        while out_of.get(start):
            refs, cur = [], start
            while True:
                ref = out_of[cur].pop()
                refs.append(ref)
                cur = ends(*ref)[1]
                if cur == start or not out_of.get(cur):
                    break
            if cur == start:
                result.append(refs)
    return result


# ------------------------------------------------------------ admin 0 and 1

def fold(s):
    s = unicodedata.normalize("NFKD", s.lower())
    s = "".join(c for c in s if not unicodedata.combining(c))
    return s.replace("ł", "l").replace("ø", "o").replace("ß", "ss").replace("đ", "d")


GENERIC = {"kraj", "wojewodztwo", "megye", "oblast", "oblast'", "land", "freistaat",
           "region", "province", "provincia", "state", "county", "voivodeship", "and",
           "of", "the", "freie", "hansestadt", "misto", "mesto", "hlavni", "fovaros",
           "autonomna", "respublika", "de", "del", "la", "le", "des", "du", "city"}


def tokens(s):
    t = fold(s).replace("'", "").replace("’", "")
    for c in "-,.()/|":
        t = t.replace(c, " ")
    return {w for w in t.split() if w not in GENERIC and len(w) > 1}


def read_admin(datamaps):
    """Natural Earth admin-1 units, per country: (iso2, code, props, rings)."""
    units = []
    for path in sorted(glob.glob(os.path.join(datamaps, "*.json"))):
        base = os.path.basename(path)
        if base.endswith(".topo.json") or base.startswith("testing") or base.startswith("world"):
            continue
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for feat in data.get("features", []):
            p = feat["properties"]
            g = feat.get("geometry")
            if not g:
                continue
            if "adm0_a3" not in p:
                if base == "usa.json":
                    p = {"iso_a2": "US", "adm0_a3": "USA", "name": p["name"],
                         "gn_a1_code": None, "gn_id": None}
                else:
                    continue
            iso2 = p.get("iso_a2")
            if not iso2 or len(iso2) != 2 or not iso2.isalpha():
                iso2 = UNIT_COUNTRY.get(p.get("adm0_a3"))
                if not iso2:
                    continue
            polys = [g["coordinates"]] if g["type"] == "Polygon" else g["coordinates"]
            rings = []
            for poly in polys:
                for k, coords in enumerate(poly):
                    r = ring_points(coords)
                    if len(r) >= 4:
                        rings.append(oriented(r, k == 0))
            if rings:
                units.append((iso2, p, rings))
    return units


def group_regions(units, iso2_names):
    """Joins units into GeoNames' first-level regions: by their GeoNames admin-1 code;
    a unit without one (Hungary's cities with county rights) joins the unit whose GeoNames
    id it names."""
    by_gnid = {}
    for iso2, p, _ in units:
        code = p.get("gn_a1_code") or ""
        if p.get("gn_id") and code.startswith(iso2 + ".") and len(code) > 3:
            by_gnid.setdefault((iso2, abs(p["gn_id"])), code)
    groups = {}
    for n, (iso2, p, rings) in enumerate(units):
        code = p.get("gn_a1_code") or ""
        if not (code.startswith(iso2 + ".") and len(code) > 3):
            code = by_gnid.get((iso2, abs(p.get("gn_id") or 0)), "")
        key = (iso2, code[3:] if code else "#%s" % (p.get("adm1_code") or p.get("name") or n))
        groups.setdefault(key, []).append((p, rings))
    return groups


def region_names(iso2, members, iso_subdivisions, sk, sk_ids):
    """(name as the country writes it, Slovak name, alternates) of a region."""
    main = max(members, key=lambda m: sum(abs(signed_area(r)) for r in m[1]))[0]
    ne = [main.get("name") or ""]
    for key in ("name_alt", "gn_name", "name_local", "woe_name"):
        v = main.get(key)
        if v:
            ne += [x.strip() for x in v.split("|") if x.strip()]
    # The ISO 3166-2 name whose words are those of one of Natural Earth's names.
    want = [tokens(n) for n in ne]
    name = None
    for sub in iso_subdivisions.get(iso2, []):
        t = tokens(sub)
        if t and t in want:
            name = sub
            break
    if name is None:
        name = main.get("gn_name") if iso2 in ("SK", "CZ") and main.get("gn_name") else ne[0]
    name_sk = re.sub(r"\s*\([^)]*\)\s*", "", sk.get(name, "")).strip()
    name_sk = sk_ids.get(abs(main.get("gn_id") or 0), name_sk)
    if name_sk == name:
        name_sk = ""
    # ISO writes "Praha, Hlavní město"; the country writes "Hlavní město Praha".
    if ", " in name:
        head, tail = name.split(", ", 1)
        name = "%s %s" % (tail, head)
    alts = []
    for n in ne:
        if n and n != name and n != name_sk and n not in alts:
            alts.append(n)
    return name, name_sk, alts


# ------------------------------------------------------------------ water

def read_gmt(path):
    segs = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith(">"):
                segs.append([])
                continue
            if not line.strip() or line.startswith("#"):
                continue
            x, y = line.split()[:2]
            v = q((float(x), float(y)))
            if not segs[-1] or segs[-1][-1] != v:
                segs[-1].append(v)
    return [s for s in segs if len(s) > 1]


def chain_pieces(segs):
    """GMT cuts its shorelines and rivers at the edges of its bins; join the pieces
    again where one ends exactly where another starts."""
    starts = {}
    for i, s in enumerate(segs):
        if s[0] != s[-1]:
            starts.setdefault(s[0], []).append(i)
    used = set()
    out = []
    for i, s in enumerate(segs):
        if i in used:
            continue
        used.add(i)
        cur = list(s)
        while cur[0] != cur[-1] or len(cur) < 2:
            nxt = [j for j in starts.get(cur[-1], []) if j not in used]
            if not nxt:
                break
            used.add(nxt[0])
            cur += segs[nxt[0]][1:]
        out.append(cur)
    return out


def join_lines(segs):
    """Rivers come in pieces, cut at GMT's bins and running either way; join every two that
    meet end to end where no third one meets them (a confluence ends a line), so that a
    length filter sees whole rivers."""
    ends = {}
    for i, s in enumerate(segs):
        for p in (s[0], s[-1]):
            ends.setdefault(p, []).append(i)
    used = set()
    out = []

    def grow(line):
        while True:
            joins = [j for j in ends.get(line[-1], []) if j not in used]
            if len(ends.get(line[-1], [])) != 2 or len(joins) != 1:
                return line
            used.add(joins[0])
            nxt = segs[joins[0]]
            line += nxt[1:] if nxt[0] == line[-1] else list(reversed(nxt))[1:]
            if line[0] == line[-1]:
                return line

    for i, s in enumerate(segs):
        if i in used:
            continue
        used.add(i)
        line = grow(list(s))
        line = list(reversed(grow(list(reversed(line)))))
        out.append(line)
    return out


# Where OpenStreetMap's rivers and lakes complete GSHHG's (the box of the GMT dumps).
EUROPE = (-25, 34, 45, 72)
# OSM rivers by length: from LONG_RIVER_KM level 5, from SHORT_RIVER_KM level 6 (the map
# maker draws the levels by the map's scale); OSM lakes from OSM_LAKE_KM2 km² up to
# OSM_LAKE_MAX_KM2: GSHHG has the larger lakes, and the larger ones it lacks are lagoons and
# arms of the sea (IJsselmeer, the Szczecin Lagoon, the Oosterschelde) or salt flats.
LONG_RIVER_KM = 50
SHORT_RIVER_KM = 20
OSM_LAKE_KM2 = 2
OSM_LAKE_MAX_KM2 = 60


def osm_polygons(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    out = []
    for g in data["geometries"]:
        out += g["coordinates"] if g["type"] == "MultiPolygon" else [g["coordinates"]]
    return [p for p in out if p and inside_box(p[0][0], EUROPE)]


def inside_box(p, box):
    return box[0] <= p[0] <= box[2] and box[1] <= p[1] <= box[3]


def write_water(path, letter, items):
    out = bytearray()
    uleb(len(items), out)
    for label, pts in items:
        string(label, out)
        parts(coarse_all([pts], letter == "L"), out)
    write_layer(path, letter, EXPONENT, out)


# Lakes that are no longer there: the Kakhovka reservoir, drained in 2023.
DRAINED = [(33.0, 46.6, 35.3, 47.7)]


def drained(ring):
    xs = [x for x, _ in ring]
    ys = [y for _, y in ring]
    return any(w * UNIT <= min(xs) and max(xs) <= e * UNIT and s * UNIT <= min(ys) and
               max(ys) <= n * UNIT for w, s, e, n in DRAINED)


def water_layer(rings_or_lines, tol, closed):
    out = []
    for pts in rings_or_lines:
        if closed:
            if pts[0] != pts[-1]:
                continue
            thinner = Thinner([pts], tol)
            t = expand(thinner.ring(pts), thinner.arcs)
            if len(set(t)) < 3:
                continue
        else:
            t = simplify(pts, tol)
        out.append(t)
    out.sort()
    return out


# ----------------------------------------------------------------- places

def latin(s):
    for ch in s:
        o = ord(ch)
        if o < 0x250 or 0x1E00 <= o <= 0x1EFF:
            continue
        if unicodedata.category(ch)[0] in "PZN":
            continue
        return False
    return True


# A city this large is divided into districts that GeoNames may keep as places of their own
# (Warsaw's Mokotów and Wola, Naples' quarters, Madrid's Chamartín) under the city's admin-3
# code; such a district is kept as a part of the city (PPLX), never a town.
CITY_WITH_DISTRICTS = 300000
# A district lies within this many kilometres times the square root of the city's population
# of the city's centre: about 16 km for Warsaw, 12 km for Naples.
DISTRICT_REACH = 0.012


def distance_km(a, b):
    la1, lo1, la2, lo2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    c = (math.sin(la1) * math.sin(la2) +
         math.cos(la1) * math.cos(la2) * math.cos(lo1 - lo2))
    return 6371 * math.acos(max(-1.0, min(1.0, c)))


def city_districts(records):
    """GeoNames ids of the districts of large cities: places that share the city's country
    and admin-1, -2 and -3 codes, have an admin-4 code of their own where the city has
    none, and lie near its centre."""
    groups = {}
    for c in records:
        if c[12]:
            groups.setdefault((c[8], c[10], c[11], c[12]), []).append(c)
    parts = set()
    for group in groups.values():
        if len(group) < 2:
            continue
        city = max(group, key=lambda c: (int(c[14] or 0), -int(c[0])))
        population = int(city[14] or 0)
        if city[13] or population < CITY_WITH_DISTRICTS:
            continue
        centre = (float(city[4]), float(city[5]))
        reach = DISTRICT_REACH * math.sqrt(population)
        for c in group:
            if (c is not city and c[13] and c[7] not in SEATS and
                    distance_km((float(c[4]), float(c[5])), centre) < reach):
                parts.add(int(c[0]))
    return parts


def read_places(path, sk_names):
    rows = []
    with open(path, encoding="utf-8") as f:
        records = [c for c in (line.rstrip("\n").split("\t") for line in f) if len(c) >= 19]
    districts = city_districts(records)
    for c in records:
        if int(c[0]) in districts:
            c[7] = "PPLX"
        pop = int(c[14] or 0)
        if pop < MIN_POPULATION and c[7] not in SEATS:
            continue
        gid = int(c[0])
        name = c[1]
        # A place with no Slovak name of its own, in a Cyrillic script: its Slovak
        # transcription, not GeoNames' English form.
        name_sk = sk_names[gid] if gid in sk_names else slovak_name(c[8], name,
                                                                     c[3].split(","))
        if name_sk == name:
            name_sk = ""
        alts = []
        if pop >= (ALT_EUROPE if c[17].startswith("Europe/") else ALT_WORLD):
            seen = {fold(name), fold(name_sk)}
            for a in c[3].split(","):
                a = a.strip()
                if not a or not latin(a) or (len(a) <= 3 and a.isupper()):
                    continue
                fa = fold(a)
                if fa in seen:
                    continue
                seen.add(fa)
                alts.append(a)
        rows.append([gid, c[8], c[10], c[7], pop, coarse([q((float(c[5]), float(c[4])))])[0],
                     name, name_sk, alts])
    return [tuple(r) for r in sorted(merge_seats(rows))]


RANK = {"PPLC": 0, "PPLA": 1, "PPLA2": 2}


def merge_seats(rows):
    """GeoNames keeps some seats twice: a record of the seat without inhabitants (for
    Komárno 40 km off) and the town itself.  The town of that name in the same region
    takes over the seat's feature code and the empty record goes."""
    by_name = {}
    for r in rows:
        by_name.setdefault((r[1], r[6]), []).append(r)
    dropped = set()
    for group in by_name.values():
        if len(group) < 2:
            continue
        for seat in group:
            if seat[4] or seat[3] not in RANK:
                continue
            near = [t for t in group if t is not seat and t[4] > 0 and t[2] == seat[2]]
            if not near:
                continue
            town = max(near, key=lambda t: (t[4], -t[0]))
            if RANK.get(town[3], 9) > RANK[seat[3]]:
                town[3] = seat[3]
            dropped.add(seat[0])
    return [r for r in rows if r[0] not in dropped]


def places_payload(rows):
    out = bytearray()
    tables = []
    for col in (1, 2, 3):
        tables.append(sorted({r[col] for r in rows}))
        strings(tables[-1], out)
    index = [{v: i for i, v in enumerate(t)} for t in tables]
    uleb(len(rows), out)
    last = 0
    for r in rows:
        uleb(r[0] - last, out)
        last = r[0]
    for k, col in enumerate((1, 2, 3)):
        for r in rows:
            uleb(index[k][r[col]], out)
    for r in rows:
        uleb(r[4], out)
    lx = ly = 0
    for r in rows:
        x, y = r[5]
        zigzag(y - ly, out)
        zigzag(x - lx, out)
        lx, ly = x, y
    for r in rows:
        string(r[6], out)
    for r in rows:
        string(r[7], out)
    for r in rows:
        strings(r[8], out)
    return out


# ------------------------------------------------------------------- main

def borders_payload(arcs, countries, regions):
    """The arcs, numbered in the order the countries and then the regions first use them,
    then the countries and the regions, each ring a list of arcs: per arc the difference
    of its number from the previous arc's, doubled, plus one where it runs backwards."""
    number = {}
    for rings in [c[3] for c in countries] + [r[5] for r in regions]:
        for refs in rings:
            for a, _ in refs:
                number.setdefault(a, len(number))
    out = bytearray()
    parts([arcs[a] for a in sorted(number, key=number.get)], out)
    last = [0]

    def rings_out(rings):
        uleb(len(rings), out)
        for refs in rings:
            uleb(len(refs), out)
            for a, forward in refs:
                i = number[a]
                zigzag((i - last[0]) * 2 + (0 if forward else 1), out)
                last[0] = i

    uleb(len(countries), out)
    for iso2, name, name_sk, rings in countries:
        string(iso2, out)
        string(name, out)
        string(name_sk, out)
        rings_out(rings)
    uleb(len(regions), out)
    for iso2, code, name, name_sk, alts, rings in regions:
        string(iso2, out)
        string(code, out)
        string(name, out)
        string(name_sk, out)
        strings(alts, out)
        rings_out(rings)
    return out


def read_mo(path):
    with open(path, "rb") as f:
        return dict(gettext.GNUTranslations(f)._catalog)


def main():
    datamaps, cities, sk_mo, exonyms, iso_json, iso_locale, work, outdir = sys.argv[1:9]
    osm_rivers, osm_lakes = (sys.argv[9:11] + [None, None])[:2]
    os.makedirs(outdir, exist_ok=True)

    # Slovak names of places (GeoNames ids) and of countries and subdivisions (ISO).
    sk_places = {}
    for k, v in read_mo(sk_mo).items():
        if isinstance(k, str) and k.isdigit() and v:
            sk_places[int(k)] = v
    with open(exonyms, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            gid, name = line.rstrip("\n").split("\t")[:2]
            sk_places[int(gid)] = name
    sk_iso1 = read_mo(os.path.join(iso_locale, "iso_3166-1.mo"))
    sk_iso2 = read_mo(os.path.join(iso_locale, "iso_3166-2.mo"))
    with open(os.path.join(iso_json, "iso_3166-1.json"), encoding="utf-8") as f:
        iso1 = {e["alpha_2"]: e["name"] for e in json.load(f)["3166-1"]}
    with open(os.path.join(iso_json, "iso_3166-2.json"), encoding="utf-8") as f:
        iso_subdivisions = {}
        for e in json.load(f)["3166-2"]:
            if "parent" not in e:
                iso_subdivisions.setdefault(e["code"][:2], []).append(e["name"])

    units = read_admin(datamaps)
    groups = group_regions(units, iso1)

    # Regions first dissolved from their units, then thinned together, so that shared
    # borders stay shared; the countries are the regions dissolved once more.
    regions = []
    for (iso2, code), members in sorted(groups.items()):
        rings = dissolve([r for _, rs in members for r in rs])
        name, name_sk, alts = region_names(iso2, members, iso_subdivisions, sk_iso2, sk_places)
        regions.append([iso2, "" if code.startswith("#") else code, name, name_sk, alts, rings])
    thinner = Thinner([r for reg in regions for r in reg[5]], TOL_BORDERS)
    for reg in regions:
        reg[5] = [thinner.ring(ring) for ring in reg[5]]
    arcs = [coarse(a) for a in thinner.arcs]

    def good(refs):
        pts = expand(refs, arcs)
        return len(pts) >= 4 and pts[0] == pts[-1] and len(set(pts)) >= 3

    for reg in regions:
        rings = [[r for r in refs if len(arcs[r[0]]) >= 2] for refs in reg[5]]
        reg[5] = [refs for refs in rings if refs and good(refs)]
    regions = [reg for reg in regions if reg[5]]

    countries = []
    by_country = {}
    for reg in regions:
        by_country.setdefault(reg[0], []).extend(reg[5])
    for iso2 in sorted(by_country):
        name = iso1.get(iso2) or EXTRA_COUNTRIES.get(iso2, (iso2, ""))[0]
        name_sk = sk_iso1.get(name, "") if iso2 in iso1 else EXTRA_COUNTRIES.get(iso2, ("", ""))[1]
        name_sk = SK_SHORT.get(iso2, name_sk)
        rings = [refs for refs in dissolve_arcs(by_country[iso2], arcs) if good(refs)]
        countries.append((iso2, name, name_sk if name_sk != name else "", rings))
    write_layer(os.path.join(outdir, "borders.kgeo"), "B", EXPONENT,
                borders_payload(arcs, countries, regions))

    gshhg_lakes = [r for r in chain_pieces(read_gmt(os.path.join(work, "lakes.txt")))
                   if not drained(r)]
    lakes = [("", pts) for pts in water_layer(gshhg_lakes, TOL_WATER, True)]
    # Rivers named by their level in WDBII (1 the major ones, 4 the minor ones), which the
    # map maker chooses by the map's scale.
    rivers = []
    wdbii = []
    for level in sorted(glob.glob(os.path.join(work, "rivers-*.txt"))):
        name = os.path.basename(level)[len("rivers-"):-len(".txt")]
        joined = join_lines(chain_pieces(read_gmt(level)))
        wdbii += joined
        rivers += [(name, pts) for pts in water_layer(joined, TOL_WATER, False)]
    write_water(os.path.join(outdir, "lakes.kgeo"), "L", lakes)
    write_water(os.path.join(outdir, "rivers.kgeo"), "W", rivers)

    osm = ""
    if osm_rivers and osm_lakes:
        lines = [(length, pts) for length, pts in
                 osm_water.river_lines(osm_polygons(osm_rivers), EUROPE, wdbii)
                 if length >= SHORT_RIVER_KM]
        osm_lines = [("5" if length >= LONG_RIVER_KM else "6", pts) for length, pts in lines]
        osm_lines = [(label, simplify(pts, TOL_WATER)) for label, pts in osm_lines]
        osm_lines.sort()
        extra = [r for r in osm_water.lake_rings(osm_polygons(osm_lakes), EUROPE,
                                                 OSM_LAKE_KM2, OSM_LAKE_MAX_KM2,
                                                 [r for r in gshhg_lakes if r[0] == r[-1]])
                 if not drained(r)]
        extra = [("", pts) for pts in water_layer(extra, TOL_WATER, True)]
        write_water(os.path.join(outdir, "osm-rivers.kgeo"), "W", osm_lines)
        write_water(os.path.join(outdir, "osm-lakes.kgeo"), "L", extra)
        osm = ", OSM rivers %d, OSM lakes %d" % (len(osm_lines), len(extra))

    rows = read_places(cities, sk_places)
    write_layer(os.path.join(outdir, "places.kgeo"), "P", EXPONENT, places_payload(rows))

    print("arcs %d, countries %d, regions %d, lakes %d, rivers %d%s, places %d (Slovak names %d)"
          % (len(arcs), len(countries), len(regions), len(lakes), len(rivers), osm, len(rows),
             sum(1 for r in rows if r[7])), file=sys.stderr)


if __name__ == "__main__":
    main()
