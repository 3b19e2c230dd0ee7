"""Rings of the extraction scripts: lists of (x, y) whose last point repeats the first."""


def signed_area(ring):
    """The shoelace sum: positive for a ring that runs anticlockwise (y up). Exact for the
    integer coordinates of make_open_data.py, which decide a ring's orientation by it."""
    s = 0
    for (x1, y1), (x2, y2) in zip(ring, ring[1:]):
        s += x1 * y2 - x2 * y1
    return s / 2.0
