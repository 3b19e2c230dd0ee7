"""Rivers and lakes of OpenStreetMap that GSHHG lacks, for data/geo/osm-*.kgeo.

The rivers come as many small areas (a few points each) that lie like beads along each
river with gaps between them, without names.  A bead becomes a point; beads are chained by
a minimum spanning tree with a distance limit; each tree is cut into lines (its longest path
first, then its branches from where they leave it); what lies along a WDBII river is left
to WDBII, and a line ending near one meets it.  Coordinates are integers in 1e-5 degrees
throughout, every step sorts, so a rerun gives the same lines.
"""

import math

UNIT = 100000
KM_LAT = 110.57
KM_LON = 111.32

# Beads of one river lie about 1.7 km apart (nine in ten within 3.5 km); two rivers run
# rarely closer than 5 km, so 4 km links a river's beads and seldom two rivers.
LINK_KM = 4.0
# Beads this near a WDBII river are that river.
WDBII_KM = 2.0
# A line that ends this near a WDBII river, heading towards it, flows into it.
CONFLUENCE_KM = 6.0
# A gap in a river's beads up to this long is bridged where the river's course leads
# across it (within GAP_COS of straight on).
GAP_KM = 9.0
GAP_COS = 0.8
# A branch of a tree shorter than this is a stray bead or a brook, not a tributary.
BRANCH_KM = 8.0
# A bead area longer than this is a stretch of river: its outline gives points this far apart.
LONG_BEAD_KM = 2.0

CELL = 5000  # grid cells of 0.05 degrees


def km(a, b):
    k = math.cos(math.radians((a[1] + b[1]) / (2 * UNIT)))
    return math.hypot((a[0] - b[0]) * k * KM_LON, (a[1] - b[1]) * KM_LAT) / UNIT


class Grid:
    """Points in cells of CELL, for the points within a distance in km."""

    def __init__(self, points):
        self.points = points
        self.cells = {}
        for i, p in enumerate(points):
            self.cells.setdefault((p[0] // CELL, p[1] // CELL), []).append(i)

    def near(self, p, limit):
        ny = int(limit / (KM_LAT * CELL / UNIT)) + 1
        k = max(0.1, math.cos(math.radians(p[1] / UNIT)))
        nx = int(limit / (KM_LON * k * CELL / UNIT)) + 1
        cx, cy = p[0] // CELL, p[1] // CELL
        out = []
        for gx in range(cx - nx, cx + nx + 1):
            for gy in range(cy - ny, cy + ny + 1):
                for i in self.cells.get((gx, gy), ()):
                    d = km(p, self.points[i])
                    if d <= limit:
                        out.append((d, i))
        out.sort()
        return out


def inside(p, box):
    w, s, e, n = box
    return w * UNIT <= p[0] <= e * UNIT and s * UNIT <= p[1] <= n * UNIT


def bead_points(polygons, box):
    """One point per bead (its vertices' mean); a long area, points along its outline."""
    out = set()
    for poly in polygons:
        ring = poly[0][:-1] if len(poly[0]) > 1 and poly[0][0] == poly[0][-1] else poly[0]
        if not ring:
            continue
        pts = [(int(round(x * UNIT)), int(round(y * UNIT))) for x, y in ring]
        c = (sum(p[0] for p in pts) // len(pts), sum(p[1] for p in pts) // len(pts))
        if not inside(c, box):
            continue
        far = max(km(pts[0], p) for p in pts)
        if far <= LONG_BEAD_KM:
            out.add(c)
            continue
        last = None
        for p in pts:
            if last is None or km(last, p) >= LONG_BEAD_KM / 2:
                out.add(p)
                last = p
    return sorted(out)


def densified(lines, step_km):
    """The points of lines, no two neighbours further apart than step_km."""
    out = []
    for line in lines:
        for a, b in zip(line, line[1:]):
            n = max(1, int(km(a, b) / step_km) + 1)
            for t in range(n):
                out.append((a[0] + (b[0] - a[0]) * t // n, a[1] + (b[1] - a[1]) * t // n))
        out.append(line[-1])
    return out


def spanning_forest(points):
    """Kruskal over the pairs within LINK_KM: the tree edges, as neighbour lists."""
    grid = Grid(points)
    edges = []
    for i, p in enumerate(points):
        for d, j in grid.near(p, LINK_KM):
            if j > i:
                edges.append((d, i, j))
    edges.sort()
    parent = list(range(len(points)))

    def root(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    nb = [[] for _ in points]

    def link(d, i, j):
        a, b = root(i), root(j)
        if a != b:
            parent[a] = b
            nb[i].append((j, d))
            nb[j].append((i, d))

    for d, i, j in edges:
        link(d, i, j)
    # Gaps: from the end of a chain straight on to another chain.
    gaps = []
    for i, p in enumerate(points):
        if len(nb[i]) != 1:
            continue
        back = inward(nb, i, 3)
        bx, by = p[0] - points[back][0], p[1] - points[back][1]
        k = math.cos(math.radians(p[1] / UNIT))
        for d, j in grid.near(p, GAP_KM):
            if d <= LINK_KM or root(i) == root(j):
                continue
            tx, ty = points[j][0] - p[0], points[j][1] - p[1]
            dot = bx * tx * k * k + by * ty
            norm = math.hypot(bx * k, by) * math.hypot(tx * k, ty)
            if norm and dot / norm >= GAP_COS:
                gaps.append((d, i, j))
    gaps.sort()
    for d, i, j in gaps:
        link(d, i, j)
    for v in nb:
        v.sort()
    return nb


def inward(nb, i, steps):
    """The node steps edges into the chain from its end i."""
    prev, cur = None, i
    for _ in range(steps):
        nxt = [v for v, _d in nb[cur] if v != prev]
        if len(nxt) != 1 and cur != i:
            break
        if not nxt:
            break
        prev, cur = cur, nxt[0]
    return cur


def farthest(nb, start, blocked):
    """The node farthest from start through nodes not blocked, and the path to it."""
    dist = {start: 0.0}
    back = {start: None}
    stack = [start]
    while stack:
        u = stack.pop()
        for v, d in nb[u]:
            if v not in dist and v not in blocked:
                dist[v] = dist[u] + d
                back[v] = u
                stack.append(v)
    end = max(dist, key=lambda v: (dist[v], -v))
    path = []
    v = end
    while v is not None:
        path.append(v)
        v = back[v]
    return dist[end], path[::-1]


def tree_lines(nb):
    """Each tree as lines: the longest path, then from every node on a line the longest
    path into each branch not yet drawn, down to BRANCH_KM."""
    seen = set()
    lines = []
    for start in range(len(nb)):
        if start in seen or not nb[start]:
            continue
        _, path = farthest(nb, start, set())
        length, main = farthest(nb, path[-1], set())
        queue = [main]
        drawn = set(main)
        while queue:
            line = queue.pop(0)
            lines.append(line)
            for u in line:
                for v, d in nb[u]:
                    if v in drawn:
                        continue
                    branch_len, branch = farthest(nb, v, drawn)
                    if branch_len + d >= BRANCH_KM:
                        drawn.update(branch)
                        queue.append([u] + branch)
        # The rest of the tree (short spurs) is seen too.
        stack = [start]
        seen.add(start)
        while stack:
            u = stack.pop()
            for v, _d in nb[u]:
                if v not in seen:
                    seen.add(v)
                    stack.append(v)
    return lines


def line_km(line):
    return sum(km(a, b) for a, b in zip(line, line[1:]))


def smoothed(line):
    """Each inner point the mean of itself and its neighbours: beads sit a little off the
    river's axis, and the mean takes the wobble out."""
    if len(line) < 3:
        return list(line)
    out = [line[0]]
    for a, b, c in zip(line, line[1:], line[2:]):
        out.append(((a[0] + 2 * b[0] + c[0]) // 4, (a[1] + 2 * b[1] + c[1]) // 4))
    out.append(line[-1])
    return out


def to_confluence(line, wdbii):
    """The line met with the WDBII river its ends run into."""
    out = list(line)
    for end in (0, -1):
        p = out[end]
        q = out[1] if end == 0 else out[-2]
        for d, i in wdbii.near(p, CONFLUENCE_KM):
            t = wdbii.points[i]
            # Onward from the line's end, not back along it.
            if (p[0] - q[0]) * (t[0] - p[0]) + (p[1] - q[1]) * (t[1] - p[1]) > 0 or d < 0.5:
                if end == 0:
                    out.insert(0, t)
                else:
                    out.append(t)
                break
    return out


def river_lines(polygons, box, wdbii_lines):
    """The centre lines of the rivers whose beads lie in box and along no WDBII river,
    with their lengths in km: [(km, points)], longest first."""
    wdbii = Grid(densified(wdbii_lines, 0.5))
    points = [p for p in bead_points(polygons, box) if not wdbii.near(p, WDBII_KM)]
    nb = spanning_forest(points)
    out = []
    for line in tree_lines(nb):
        pts = smoothed([points[i] for i in line])
        pts = to_confluence(pts, wdbii)
        out.append((line_km(pts), pts))
    out.sort(key=lambda x: (-x[0], x[1]))
    return out


def ring_km2(ring):
    k = math.cos(math.radians(ring[0][1] / UNIT))
    twice = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(ring, ring[1:]))
    return abs(twice) * k * KM_LON * KM_LAT / (2 * UNIT * UNIT)


def holds(ring, p):
    """Whether p lies inside the closed ring (even-odd)."""
    x, y = p
    odd = False
    for (ax, ay), (bx, by) in zip(ring, ring[1:]):
        if (ay > y) != (by > y) and x < ax + (bx - ax) * (y - ay) / (by - ay):
            odd = not odd
    return odd


def box_of(ring):
    xs = [p[0] for p in ring]
    ys = [p[1] for p in ring]
    return min(xs), min(ys), max(xs), max(ys)


def lake_rings(polygons, box, least_km2, most_km2, known):
    """The outlines of the lakes in box of least_km2 to most_km2 that overlap none of the
    known lakes' rings (so no lake is drawn twice)."""
    known = [(box_of(r), r) for r in known]
    out = []
    for poly in polygons:
        ring = []
        for x, y in poly[0]:
            v = (int(round(x * UNIT)), int(round(y * UNIT)))
            if not ring or ring[-1] != v:
                ring.append(v)
        if len(ring) < 4 or ring[0] != ring[-1]:
            continue
        w, s, e, n = box_of(ring)
        if not (inside((w, s), box) and inside((e, n), box)):
            continue
        if not least_km2 <= ring_km2(ring) <= most_km2:
            continue
        step = max(1, len(ring) // 50)
        samples = ring[:-1:step]
        twice = False
        for (kw, ks, ke, kn), kr in known:
            if kw > e or ke < w or ks > n or kn < s:
                continue
            if holds(ring, kr[0]) or any(holds(kr, p) for p in samples):
                twice = True
                break
        if not twice:
            out.append(ring)
    out.sort()
    return out
