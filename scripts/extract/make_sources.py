#!/usr/bin/env python3
"""Turns the upstream map data into the small files under data/sources.

Called by scripts/extract-map-sources.sh, which installs the upstream packages
and dumps the GMT outlines and rivers into a work directory first.  Only the
standard library is used, and every output is written in a fixed order with a
fixed number format, so a rerun gives the same bytes.

Usage: make_sources.py CITIES500 SVK_GEOJSON WORKDIR OUTDIR
"""

import heapq
import json
import math
import os
import sys

from rings import signed_area

# Seats of the 71 districts, grouped by region; places.tsv has the regions' seats first,
# then the others in this order.
REGIONS = [
    ("Bratislavský kraj", "Bratislava",
     ["Bratislava", "Malacky", "Pezinok", "Senec"]),
    ("Trnavský kraj", "Trnava",
     ["Dunajská Streda", "Galanta", "Hlohovec", "Piešťany", "Senica",
      "Skalica", "Trnava"]),
    ("Trenčiansky kraj", "Trenčín",
     ["Bánovce nad Bebravou", "Ilava", "Myjava", "Nové Mesto nad Váhom",
      "Partizánske", "Považská Bystrica", "Prievidza", "Púchov", "Trenčín"]),
    ("Nitriansky kraj", "Nitra",
     ["Komárno", "Levice", "Nitra", "Nové Zámky", "Šaľa", "Topoľčany",
      "Zlaté Moravce"]),
    ("Žilinský kraj", "Žilina",
     ["Bytča", "Čadca", "Dolný Kubín", "Kysucké Nové Mesto",
      "Liptovský Mikuláš", "Martin", "Námestovo", "Ružomberok",
      "Turčianske Teplice", "Tvrdošín", "Žilina"]),
    ("Banskobystrický kraj", "Banská Bystrica",
     ["Banská Bystrica", "Banská Štiavnica", "Brezno", "Detva", "Krupina",
      "Lučenec", "Poltár", "Revúca", "Rimavská Sobota", "Veľký Krtíš",
      "Zvolen", "Žarnovica", "Žiar nad Hronom"]),
    ("Prešovský kraj", "Prešov",
     ["Bardejov", "Humenné", "Kežmarok", "Levoča", "Medzilaborce", "Poprad",
      "Prešov", "Sabinov", "Snina", "Stará Ľubovňa", "Stropkov", "Svidník",
      "Vranov nad Topľou"]),
    ("Košický kraj", "Košice",
     ["Gelnica", "Košice", "Michalovce", "Rožňava", "Sobrance",
      "Spišská Nová Ves", "Trebišov"]),
]

# Where GeoNames has two places of one name, the right one by id.  The other
# Komárno (3059435) is the district record with no population.
CHOSEN_ID = {"Komárno": "3059436"}

# Romania is no neighbour, but its corner shows south-east of Hungary and Ukraine.
NEIGHBOURS = ["CZ", "AT", "HU", "PL", "UA", "RO"]

# Neighbours are cut to this box (lon min, lon max, lat min, lat max): wide
# enough for any frame a 770 x 580 picture of Slovakia would use.
BOX = (15.0, 24.5, 46.0, 51.3)

# Points along each river, in the direction of flow (lon, lat).  The river is
# the shortest way through the river network from each point to the next, so
# the first and last points also say where the river is cut off: border rivers
# are kept only along Slovakia, Hornád only down to the Hungarian border.
RIVERS = [
    ("Dunaj", [(16.977, 48.175),    # Devín, mouth of the Morava
               (17.112, 48.141),    # Bratislava, below the Malý Dunaj branch
               (17.250, 48.030),    # Čunovo
               (17.650, 47.790),    # Medveďov
               (18.120, 47.757),    # Komárno
               (18.720, 47.797),    # Štúrovo
               (18.850, 47.818)]),  # Chľaba, mouth of the Ipeľ
    ("Morava", [(17.155, 48.870),   # below Hodonín, where the border begins
                (17.030, 48.640),   # Kúty
                (16.940, 48.610),   # mouth of the Dyje
                (16.870, 48.380),   # Záhorská Ves
                (16.9767, 48.1742)]), # Devín, into the Dunaj
    ("Váh", [(20.141, 48.927),      # source of the Čierny Váh
             (19.620, 49.085),      # Liptovský Mikuláš
             (19.300, 49.080),      # Ružomberok
             (18.920, 49.110),      # Vrútky
             (18.740, 49.230),      # Žilina
             (18.420, 49.125),      # Považská Bystrica
             (18.040, 48.895),      # Trenčín
             (17.830, 48.590),      # Piešťany
             (17.780, 48.430),      # Hlohovec
             (17.880, 48.150),      # Šaľa
             (18.028, 47.910),      # below Kolárovo, past the Malý Dunaj
             (18.149, 47.753)]),    # Komárno, into the Dunaj
    ("Hron", [(20.184, 48.877),     # source below Kráľova hoľa
              (19.640, 48.800),     # Brezno
              (19.150, 48.735),     # Banská Bystrica
              (19.130, 48.570),     # Zvolen
              (18.850, 48.585),     # Žiar nad Hronom
              (18.640, 48.420),     # Nová Baňa
              (18.680, 48.100),     # Kalná nad Hronom
              (18.7495, 47.8133)]), # Štúrovo, into the Dunaj
    ("Ipeľ", [(19.647, 48.627),     # source near Kokava
              (19.760, 48.440),     # Poltár
              (19.634, 48.260),     # Kalonda, where the border begins
              (19.300, 48.070),     # Balassagyarmat
              (18.950, 48.070),     # Šahy
              (18.8503, 47.8172)]), # Chľaba, into the Dunaj
    ("Hornád", [(20.159, 48.927),   # source near Vikartovce
                (20.560, 48.940),   # Spišská Nová Ves
                (20.990, 48.890),   # Margecany
                (21.260, 48.700),   # Košice
                (21.320, 48.520)]), # Hungarian border
]

# Gaps in the river network (where a river runs through a reservoir) are
# bridged between segment ends closer than this, at a cost that makes real
# river lines preferred.
GAP = 0.12
GAP_COST = 3.0

# Border rivers are laid onto the country border wherever they run closer to
# it than SNAP degrees: the two sources differ by a few hundred metres, which
# would show as a double line.  Tributaries are then joined to their river.
BORDER_RIVERS = {"Dunaj", "Morava", "Ipeľ"}
SNAP = 0.03
MOUTHS = {"Morava": "Dunaj", "Váh": "Dunaj", "Hron": "Dunaj", "Ipeľ": "Dunaj"}

# Largest deviation allowed when thinning lines, in degrees of latitude.
TOL_NEIGHBOURS = 0.002
TOL_RIVERS = 0.002

COSLAT = math.cos(math.radians(48.7))


def fmt(p):
    return "%.5f %.5f" % p


def rounded(points):
    """Points rounded to the output precision, without repeats."""
    out = []
    for x, y in points:
        p = (round(x, 5), round(y, 5))
        if not out or out[-1] != p:
            out.append(p)
    return out


def read_segments(path):
    """GMT multi-segment text: list of (header, [(lon, lat), ...])."""
    segs = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith(">"):
                segs.append((line[1:].strip(), []))
                continue
            x, y = line.split()[:2]
            segs[-1][1].append((float(x), float(y)))
    return [(h, pts) for h, pts in segs if pts]


def dist(a, b):
    return math.hypot((a[0] - b[0]) * COSLAT, a[1] - b[1])


def nearest_on(p, a, b):
    """(distance, fraction along a-b, point) of the point of segment a-b
    nearest to p."""
    ax, ay = a[0] * COSLAT, a[1]
    bx, by = b[0] * COSLAT, b[1]
    px, py = p[0] * COSLAT, p[1]
    dx, dy = bx - ax, by - ay
    L = dx * dx + dy * dy
    t = 0.0 if L == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / L))
    q = (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
    return math.hypot(px - ax - t * dx, py - ay - t * dy), t, q


def seg_dist(p, a, b):
    return nearest_on(p, a, b)[0]


def simplify(points, tol):
    """Douglas-Peucker; keeps both ends."""
    if len(points) < 3:
        return list(points)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        i, j = stack.pop()
        best, bi = -1.0, -1
        for k in range(i + 1, j):
            d = seg_dist(points[k], points[i], points[j])
            if d > best:
                best, bi = d, k
        if best > tol:
            keep[bi] = True
            stack.append((i, bi))
            stack.append((bi, j))
    return [p for p, k in zip(points, keep) if k]


def simplify_ring(ring, tol):
    """Thins a closed ring (first point repeated at the end), split at the
    point farthest from the start so that no corner is lost."""
    pts = ring[:-1]
    far = max(range(len(pts)), key=lambda k: (dist(pts[0], pts[k]), -k))
    a = simplify(pts[: far + 1], tol)
    b = simplify(pts[far:] + [pts[0]], tol)
    return a + b[1:]


def inside(p, ring):
    x, y = p
    c = False
    for (x1, y1), (x2, y2) in zip(ring, ring[1:]):
        if (y1 > y) != (y2 > y):
            if x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                c = not c
    return c


def clip_ring(ring, box):
    """Sutherland-Hodgman against the box; the result may run along the box
    edges, which is fine for a filled land area."""
    x0, x1, y0, y1 = box
    edges = [
        (lambda p: p[0] >= x0, lambda a, b: (x0, a[1] + (b[1] - a[1]) * (x0 - a[0]) / (b[0] - a[0]))),
        (lambda p: p[0] <= x1, lambda a, b: (x1, a[1] + (b[1] - a[1]) * (x1 - a[0]) / (b[0] - a[0]))),
        (lambda p: p[1] >= y0, lambda a, b: (a[0] + (b[0] - a[0]) * (y0 - a[1]) / (b[1] - a[1]), y0)),
        (lambda p: p[1] <= y1, lambda a, b: (a[0] + (b[0] - a[0]) * (y1 - a[1]) / (b[1] - a[1]), y1)),
    ]
    pts = ring[:-1]
    for ins, cut in edges:
        if not pts:
            break
        out = []
        prev = pts[-1]
        for cur in pts:
            if ins(cur):
                if not ins(prev):
                    out.append(cut(prev, cur))
                out.append(cur)
            elif ins(prev):
                out.append(cut(prev, cur))
            prev = cur
        pts = out
    if len(pts) < 3:
        return None
    return pts + [pts[0]]


def close(ring):
    ring = rounded(ring)
    if ring[0] != ring[-1]:
        ring.append(ring[0])
    return ring


def write_segments(path, comments, segs):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for c in comments:
            f.write("# %s\n" % c)
        for name, pts in segs:
            f.write("> %s\n" % name)
            for p in pts:
                f.write(fmt(p) + "\n")


# --------------------------------------------------------------- outline

class Outline:
    """The country ring, with nearest-point look-ups and arcs along it, so
    that region edges and border rivers can be laid onto the same line as the
    country border."""

    CELL = 0.1

    def __init__(self, ring):
        self.ring = ring
        self.n = len(ring) - 1
        self.grid = {}
        for k in range(self.n):
            a, b = ring[k], ring[k + 1]
            for cx in range(self._c(min(a[0], b[0])), self._c(max(a[0], b[0])) + 1):
                for cy in range(self._c(min(a[1], b[1])), self._c(max(a[1], b[1])) + 1):
                    self.grid.setdefault((cx, cy), []).append(k)

    def _c(self, v):
        return int(math.floor(v / self.CELL))

    def project(self, p, reach=0.2):
        """(distance, position along the ring, point on it) for the point of
        the ring nearest to p, or None if it is farther than reach."""
        cx, cy = self._c(p[0]), self._c(p[1])
        rx = int(math.ceil(reach / COSLAT / self.CELL))
        ry = int(math.ceil(reach / self.CELL))
        cand = set()
        for i in range(cx - rx, cx + rx + 1):
            for j in range(cy - ry, cy + ry + 1):
                cand.update(self.grid.get((i, j), ()))
        best = None
        for k in sorted(cand):
            d, t, q = nearest_on(p, self.ring[k], self.ring[k + 1])
            if best is None or d < best[0]:
                best = (d, k + t, q)
        if best is None or best[0] > reach:
            return None
        return best

    def crossings(self, p, q):
        """Where the segment p-q crosses the ring: (fraction along p-q,
        position along the ring, point), in order along p-q."""
        cand = set()
        for cx in range(self._c(min(p[0], q[0])), self._c(max(p[0], q[0])) + 1):
            for cy in range(self._c(min(p[1], q[1])), self._c(max(p[1], q[1])) + 1):
                cand.update(self.grid.get((cx, cy), ()))
        out = []
        rx, ry = q[0] - p[0], q[1] - p[1]
        for k in sorted(cand):
            a, b = self.ring[k], self.ring[k + 1]
            sx, sy = b[0] - a[0], b[1] - a[1]
            den = rx * sy - ry * sx
            if den == 0:
                continue
            u = ((a[0] - p[0]) * sy - (a[1] - p[1]) * sx) / den
            t = ((a[0] - p[0]) * ry - (a[1] - p[1]) * rx) / den
            if 0 <= u <= 1 and 0 <= t < 1:
                out.append((u, k + t, (a[0] + t * sx, a[1] + t * sy)))
        out.sort()
        return out

    def arc(self, pa, pb, pm):
        """The ring from projection pa to projection pb, going the way that
        passes projection pm."""
        n = self.n
        sa, sb, sm = pa[1], pb[1], pm[1]
        out = [pa[2]]
        if (sm - sa) % n <= (sb - sa) % n:
            span = (sb - sa) % n
            j = int(math.floor(sa)) + 1
            while (j - sa) % n < span and (j - sa) % n > 0:
                out.append(self.ring[j % n])
                j += 1
        else:
            span = (sa - sb) % n
            j = int(math.ceil(sa)) - 1
            while (sa - j) % n < span and (sa - j) % n > 0:
                out.append(self.ring[j % n])
                j -= 1
        out.append(pb[2])
        return out


# ---------------------------------------------------------------- places

def read_places(path):
    wanted = {t for _, _, towns in REGIONS for t in towns}
    found = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            c = line.rstrip("\n").split("\t")
            if len(c) < 15 or c[8] != "SK" or c[1] not in wanted:
                continue
            found.setdefault(c[1], []).append(c)
    places = {}
    for name in sorted(wanted):
        rows = found.get(name)
        if not rows:
            sys.exit("no GeoNames record for %s" % name)
        if name in CHOSEN_ID:
            rows = [r for r in rows if r[0] == CHOSEN_ID[name]]
            if not rows:
                sys.exit("GeoNames id %s for %s is gone" % (CHOSEN_ID[name], name))
        elif len(rows) > 1:
            rows.sort(key=lambda r: (-int(r[14] or 0), int(r[0])))
            print("note: %d GeoNames records named %s, took %s (population %s)"
                  % (len(rows), name, rows[0][0], rows[0][14]), file=sys.stderr)
        r = rows[0]
        places[name] = (float(r[5]), float(r[4]))   # (lon, lat)
    return places


def write_places(path, places):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("# District towns of Slovakia: name, latitude, longitude (WGS84)."
                " From GeoNames (geonames.org), CC BY 4.0.\n")
        # The regions' seats first: on the full map earlier names win room first.
        seats = [seat for _, seat, _ in REGIONS]
        others = [t for _, _, towns in REGIONS for t in towns if t not in seats]
        for t in seats + others:
            lon, lat = places[t]
            f.write("%s\t%.5f\t%.5f\n" % (t, lat, lon))


# --------------------------------------------------------------- regions

def read_regions(path, places):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    rings = []
    for feat in data["features"]:
        g = feat["geometry"]
        polys = [g["coordinates"]] if g["type"] == "Polygon" else g["coordinates"]
        # The outer ring of the largest part; the admin-1 regions have no holes.
        outer = max((p[0] for p in polys), key=lambda r: abs(signed_area([tuple(q) for q in r])))
        rings.append(close([tuple(q) for q in outer]))
    out = []
    for name, seat, towns in REGIONS:
        hits = [r for r in rings if inside(places[seat], r)]
        if len(hits) != 1:
            sys.exit("%s: its seat %s lies in %d region polygons" % (name, seat, len(hits)))
        out.append((name, hits[0]))
    if len({id(r) for _, r in out}) != len(out):
        sys.exit("two regions got the same polygon")
    return out


def junction(outline, chain):
    """Where an inner border, given from its outer end inwards, meets the
    country border: its last crossing of the border near the end (the two
    sources differ there by up to a few hundred metres), or else the point
    of the border nearest to its end.  Returns the point as a projection and
    the inner-border points it replaces."""
    best, length = None, 0.0
    for i, (p, q) in enumerate(zip(chain, chain[1:])):
        for _, pos, x in outline.crossings(p, q):
            best = (i, (0.0, pos, x))
        length += dist(p, q)
        if length > 0.05:
            break
    if best is None:
        pj = outline.project(chain[0])
        if pj is None:
            sys.exit("an inner border ends far from the country border")
        return pj, [chain[0]]
    return best[1], chain[: best[0] + 1]


def snap_regions(regions, outline):
    """Replaces the outer edges of the regions (those no other region shares)
    by the country border between the same two junctions, so that the
    regions tile the country outline exactly.  A junction is computed from
    the inner border alone, so both regions that meet there get the same."""
    count = {}
    for _, r in regions:
        for e in zip(r, r[1:]):
            k = frozenset(e)
            count[k] = count.get(k, 0) + 1
    runs, junctions, dropped = {}, {}, set()
    for name, r in regions:
        pts = r[:-1]
        m = len(pts)
        ext = [count[frozenset((pts[k], pts[(k + 1) % m]))] == 1 for k in range(m)]
        if all(ext) or not any(ext):
            sys.exit("%s: cannot tell its outer edges" % name)
        i0 = next(k for k in range(m) if not ext[k - 1])
        found = []
        i = 0
        while i < m:
            if not ext[(i0 + i) % m]:
                i += 1
                continue
            j = i
            while ext[(i0 + j) % m]:
                j += 1
            found.append(((i0 + i) % m, (i0 + j) % m))
            i = j
        runs[name] = (pts, ext, found)
        for a, b in found:
            for end, step in ((a, -1), (b, 1)):
                chain = [pts[end]]
                k = end
                while len(chain) < 60:
                    nk = (k + step) % m
                    if ext[k if step == 1 else nk]:
                        break
                    chain.append(pts[nk])
                    k = nk
                if pts[end] not in junctions:
                    junctions[pts[end]] = junction(outline, chain)
                    dropped.update(junctions[pts[end]][1])
    out = []
    for name, _ in regions:
        pts, ext, found = runs[name]
        m = len(pts)
        starts = {a: b for a, b in found}
        new = []
        k = next(k for k in range(m) if not ext[k - 1])
        first = k
        while True:
            if k in starts:
                b = starts[k]
                span = (b - k) % m
                if span >= 2:
                    mid = outline.project(pts[(k + span // 2) % m])
                else:
                    mid = outline.project(((pts[k][0] + pts[b][0]) / 2, (pts[k][1] + pts[b][1]) / 2))
                if mid is None:
                    sys.exit("%s: an outer edge is far from the country border" % name)
                new += outline.arc(junctions[pts[k]][0], junctions[pts[b]][0], mid)
                k = b
            elif pts[k] not in dropped:
                new.append(pts[k])
            k = (k + 1) % m
            if k == first:
                break
        out.append((name, close(new)))
    return out


# ---------------------------------------------------------------- rivers

def river_graph(segs):
    """Nodes are distinct points; edges join neighbouring points of a segment,
    and segment ends that lie close together (gaps)."""
    index, nodes, adj = {}, [], []

    def node(p):
        k = (round(p[0], 7), round(p[1], 7))
        if k not in index:
            index[k] = len(nodes)
            nodes.append(p)
            adj.append([])
        return index[k]

    ends = []
    for _, pts in segs:
        ids = [node(p) for p in pts]
        for a, b in zip(ids, ids[1:]):
            if a != b:
                w = dist(nodes[a], nodes[b])
                adj[a].append((b, w))
                adj[b].append((a, w))
        if len(set(ids)) > 1:
            ends.append(ids[0])
            ends.append(ids[-1])
    ends = sorted(set(ends))
    gaps = set()
    for i, a in enumerate(ends):
        for b in ends[i + 1:]:
            d = dist(nodes[a], nodes[b])
            if 0 < d < GAP:
                adj[a].append((b, d * GAP_COST))
                adj[b].append((a, d * GAP_COST))
                gaps.add((a, b))
                gaps.add((b, a))
    return nodes, adj, gaps


def shortest(nodes, adj, s, t):
    best = {s: 0.0}
    prev = {}
    heap = [(0.0, s)]
    while heap:
        d, u = heapq.heappop(heap)
        if u == t:
            break
        if d > best[u]:
            continue
        for v, w in adj[u]:
            nd = d + w
            if nd < best.get(v, math.inf):
                best[v] = nd
                prev[v] = u
                heapq.heappush(heap, (nd, v))
    if t not in best:
        sys.exit("no river path found")
    path = [t]
    while path[-1] != s:
        path.append(prev[path[-1]])
    return path[::-1]


def snap_to_border(pts, outline):
    proj = [outline.project(p, SNAP) for p in pts]
    out = []
    i = 0
    while i < len(pts):
        if proj[i] is None:
            out.append(pts[i])
            i += 1
            continue
        j = i
        while j + 1 < len(pts) and proj[j + 1] is not None:
            j += 1
        if j - i >= 2:
            out += outline.arc(proj[i], proj[j], proj[(i + j) // 2])
        else:
            out += pts[i:j + 1]
        i = j + 1
    return out


def join_mouth(pts, river):
    """Ends a tributary exactly on the line of the river it flows into."""
    d, _, q = min(nearest_on(pts[-1], a, b) for a, b in zip(river, river[1:]))
    if d > SNAP:
        sys.exit("a tributary ends %.3f degrees from its river" % d)
    return pts + [q]


def make_rivers(segs, outline):
    nodes, adj, gaps = river_graph(segs)
    out = []
    for name, way in RIVERS:
        snapped = []
        for p in way:
            k = min(range(len(nodes)), key=lambda i: (dist(p, nodes[i]), i))
            if dist(p, nodes[k]) > 0.05:
                sys.exit("%s: no river near %.3f %.3f" % (name, p[0], p[1]))
            snapped.append(k)
        ids = [snapped[0]]
        for a, b in zip(snapped, snapped[1:]):
            ids += shortest(nodes, adj, a, b)[1:]
        for a, b in zip(ids, ids[1:]):
            if (a, b) in gaps and dist(nodes[a], nodes[b]) > 0.005:
                print("note: %s bridges a gap from %.4f %.4f to %.4f %.4f"
                      % ((name,) + nodes[a] + nodes[b]), file=sys.stderr)
        pts = [nodes[i] for i in ids]
        if name in BORDER_RIVERS:
            pts = snap_to_border(pts, outline)
        out.append((name, rounded(pts)))
    # Main rivers first, so that tributaries end on the thinned line.
    done = {n: rounded(simplify(p, TOL_RIVERS)) for n, p in out if n not in MOUTHS}
    for name, pts in out:
        if name in MOUTHS:
            pts = rounded(join_mouth(pts, done[MOUTHS[name]]))
            done[name] = rounded(simplify(pts, TOL_RIVERS))
    return [(name, done[name]) for name, _ in out]


# ------------------------------------------------------------------ main

def main():
    cities, svk, work, outdir = sys.argv[1:5]
    places = read_places(cities)
    write_places(os.path.join(outdir, "places.tsv"), places)

    sk = read_segments(os.path.join(work, "SK.txt"))
    rings = [close(p) for _, p in sk]
    rings.sort(key=lambda r: -abs(signed_area(r)))
    outline = Outline(rings[0])
    for name, _, towns in REGIONS:
        for t in towns:
            if not any(inside(places[t], r) for r in rings):
                sys.exit("%s lies outside the outline of Slovakia" % t)
    write_segments(os.path.join(outdir, "country.txt"),
                   ["Outline of Slovakia, lon lat (WGS84).",
                    "From DCW-GMT (Digital Chart of the World for GMT), LGPL-3.0-or-later."],
                   [("SK", r) for r in rings])

    nb = []
    for code in NEIGHBOURS:
        parts = []
        for _, pts in read_segments(os.path.join(work, code + ".txt")):
            c = clip_ring(close(pts), BOX)
            if c is None:
                continue
            c = rounded(simplify_ring(close(c), TOL_NEIGHBOURS))
            if len(c) >= 4 and abs(signed_area(c)) > 1e-4:
                parts.append(c)
        parts.sort(key=lambda r: -abs(signed_area(r)))
        nb += [(code, r) for r in parts]
    write_segments(os.path.join(outdir, "neighbours.txt"),
                   ["Countries round Slovakia (CZ, AT, HU, PL, UA and RO), lon lat (WGS84),"
                    " cut to lon %g..%g, lat %g..%g." % BOX,
                    "From DCW-GMT (Digital Chart of the World for GMT), LGPL-3.0-or-later."],
                   nb)

    regions = snap_regions(read_regions(svk, places), outline)
    for (name, ring), (_, _, towns) in zip(regions, REGIONS):
        for t in towns:
            if not inside(places[t], ring):
                print("note: %s is not inside the %s polygon" % (t, name), file=sys.stderr)
    write_segments(os.path.join(outdir, "regions.txt"),
                   ["The eight regions (kraje) of Slovakia, closed rings, lon lat (WGS84).",
                    "Inner borders from Natural Earth admin-1 boundaries (naturalearthdata.com), public domain;",
                    "outer edges follow the DCW-GMT outline of country.txt (LGPL-3.0-or-later)."],
                   regions)

    write_segments(os.path.join(outdir, "rivers.txt"),
                   ["Main rivers of Slovakia, lon lat (WGS84), from source (or the border) downstream.",
                    "From the WDBII rivers of GSHHG (Wessel and Smith), LGPL-3.0-or-later; where a river",
                    "forms the border it follows the DCW-GMT outline of country.txt (LGPL-3.0-or-later)."],
                   make_rivers(read_segments(os.path.join(work, "rivers.txt")), outline))


if __name__ == "__main__":
    main()
