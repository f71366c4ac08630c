#!/usr/bin/env python3
"""raymaze written again, from the design alone, in Python: a walk of keys played from the
start, one line a frame, the lines raymaze_walk prints and raymaze_walk --check reads
(docs/ports.md):

    raymaze_port.py [--tables] [--states] [--spans] [WALK_FILE | -]

    NAME COUNT V0 V1 ...            with --tables, first: each constant table, its entries in order
    K HASH                          frame K from 1 and the CRC-32 of its pixels
    K HASH X Y HEADING REMAINDER    with --states: the player it is drawn from
    K spans T B C ...               with --spans: each column's first row, last row, wall code

It is the example a porter reads first: each part below is one part of the design, in the
order a frame uses it. --fault NAME plays a fault on purpose, for the tests of the check, and
may be given more than once (truncating-multiply, other-tie, float-distance, ray-length,
height-off-by-one, remainder-reset, slide-order, box-far-edge-open, and in the tables
column-rounded, double-sine, no-tangent-exceptions).
"""
import argparse
import math
import struct
import sys
import zlib

FAULTS = set()

# Fixed-point numbers: signed 32-bit, 16 fractional bits; 65536 is one cell.
ONE = 65536


def wrap32(v):
    return (v + 2**31) % 2**32 - 2**31


def fixed_mul(a, b):
    """The exact product, plus a half, shifted right with the sign kept: rounded, halves up."""
    if "truncating-multiply" in FAULTS:
        return wrap32((a * b) >> 16)
    return wrap32((a * b + 0x8000) >> 16)


def cell_of(v):
    return v >> 16  # floor: a value on a grid line belongs to the cell of the greater index


def fraction(v):
    return v & 0xFFFF


# The tables, each made by its rule.
def single(v):
    """v rounded to the nearest single-precision number."""
    return struct.unpack("f", struct.pack("f", v))[0]


def first_quadrant():
    if "double-sine" in FAULTS:
        return [int(65536 * math.sin(i * math.pi / 180)) for i in range(91)]
    s = single(math.pi / 180)
    a = single(0.0)
    q = []
    for _ in range(91):
        q.append(int(65536 * single(math.sin(a))))
        a = single(a + s)
    return q


def sine_table():
    q = first_quadrant()
    table = []
    for i in range(450):
        j = i % 360
        table.append(q[j] if j <= 90 else q[180 - j] if j <= 180 else -q[j - 180] if j <= 270 else -q[360 - j])
    return table


# The tangent at the middle of each tenth of a degree, and the twelve entries the design holds
# above the double-precision formula.
TANGENT_EXCEPTIONS = ((582, 105905), (604, 115599), (684, 165948), (783, 317858), (796, 358841), (810, 416128),
                      (868, 1190842), (891, 4417248), (896, 10728256), (897, 15019650), (898, 25032852),
                      (899, 75098708))
PLANE = 218.758  # the projection plane's distance, in column widths


def make_tables():
    """The tables, made again by their rules (and the faults asked for)."""
    global SIN, COS, TAN, COLUMN_ANGLE
    SIN = sine_table()
    COS = SIN[90:]  # a view: cosine entry i is sine entry i + 90
    TAN = [int(65536 * math.tan((i + 0.5) / 10 * math.pi / 180)) for i in range(900)]
    if "no-tangent-exceptions" not in FAULTS:
        for entry, value in TANGENT_EXCEPTIONS:
            TAN[entry] = value
    angle = round if "column-rounded" in FAULTS else int
    left = [angle(10 * math.atan((159 - j) / PLANE) * 180 / math.pi) for j in range(160)]
    COLUMN_ANGLE = left + [-left[319 - j] for j in range(160, 320)]


make_tables()

# The world: 16 by 16 cells, row 0 first; 1, 2, 3 red, green and blue walls.
MAP = [int(c) for c in (
    "1111111111111111" "1000000000000001" "1000000000000001" "1000000000000001" "1000000000000001"
    "1000000000000001" "1000001202100001" "1000001000100001" "1000000000000001" "1000001000100001"
    "1000001303100001" "1000000000000001" "1000000000000001" "1000000000000001" "1000000000000001"
    "1111111111111111")]
START = (557056, 557056, 90)  # x, y (8.5 cells each), heading: facing row 0

# Motion.
TURN_STEP = 35        # twentieths of a degree a frame
MOVE_STEP = 5250      # 16.16 cells a frame
COLLISION_RADIUS = 22528


def turn(heading, remainder, right):
    total = remainder + TURN_STEP if right else remainder - TURN_STEP
    degrees = int(total / 20)  # truncated toward zero
    remainder = total - 20 * degrees
    heading -= degrees
    if heading < 0:
        heading += 360
    if heading > 359:
        heading -= 360
    return heading, remainder


def position_is_free(px, py):
    far = COLLISION_RADIUS - 1 if "box-far-edge-open" in FAULTS else COLLISION_RADIUS
    for row in range(cell_of(py - COLLISION_RADIUS), cell_of(py + far) + 1):
        for column in range(cell_of(px - COLLISION_RADIUS), cell_of(px + far) + 1):
            if MAP[row * 16 + column] != 0:
                return False
    return True


def step(x, y, angle):
    tx = x + fixed_mul(COS[angle], MOVE_STEP)
    ty = y - fixed_mul(SIN[angle], MOVE_STEP)
    tries = [(tx, ty), (tx, y), (x, ty)] if "slide-order" not in FAULTS else [(tx, ty), (x, ty), (tx, y)]
    for place in tries:
        if position_is_free(*place):
            return place
    return x, y


def move_player(state, keys):
    x, y, heading, remainder = state
    if "remainder-reset" in FAULTS:
        remainder = 0
    if "R" in keys:
        heading, remainder = turn(heading, remainder, True)
    if "L" in keys:
        heading, remainder = turn(heading, remainder, False)
    if "U" in keys:
        x, y = step(x, y, heading)
    if "D" in keys:
        x, y = step(x, y, heading + 180 if heading + 180 <= 359 else heading - 180)
    return x, y, heading, remainder


# Ray casting: two interleaved walks, decided on cell coordinates alone.
def cast_ray(x, y, angle):
    if angle < 900:
        step_x, step_y, first_x, column_slope, first_y, row_slope = 1, -1, ONE - fraction(x), -TAN[angle], fraction(y), TAN[899 - angle]
    elif angle < 1800:
        step_x, step_y, first_x, column_slope, first_y, row_slope = -1, -1, fraction(x), -TAN[1799 - angle], fraction(y), -TAN[angle - 900]
    elif angle < 2700:
        step_x, step_y, first_x, column_slope, first_y, row_slope = -1, 1, fraction(x), TAN[angle - 1800], ONE - fraction(y), -TAN[2699 - angle]
    else:
        step_x, step_y, first_x, column_slope, first_y, row_slope = 1, 1, ONE - fraction(x), TAN[3599 - angle], ONE - fraction(y), TAN[angle - 2700]
    cross_y = y + fixed_mul(column_slope, first_x)
    next_column = cell_of(x) + step_x
    cross_x = x + fixed_mul(row_slope, first_y)
    next_row = cell_of(y) + step_y

    def column_test():
        # A crossing exactly on a line is in the row of the greater index; the other tie rule
        # would take it to be in the row before.
        row = cell_of(cross_y - 1) if "other-tie" in FAULTS else cell_of(cross_y)
        return row > next_row if step_y < 0 else row < next_row

    def row_test():
        return cell_of(cross_x) <= next_column if step_x < 0 else cell_of(cross_x) >= next_column

    column_walk = column_test()
    while True:
        if column_walk:
            cell = MAP[cell_of(cross_y) * 16 + next_column]
            if cell:
                return cell, (next_column if step_x > 0 else next_column + 1) * ONE, cross_y
            next_column += step_x
            cross_y += column_slope
            column_walk = column_test()
        else:
            cell = MAP[next_row * 16 + cell_of(cross_x)]
            if cell:
                return cell, cross_x, (next_row if step_y > 0 else next_row + 1) * ONE
            next_row += step_y
            cross_x += row_slope
            column_walk = row_test()


# Projection and drawing.
WALL_SCALE = 0xDA0000
COLOURS = {1: b"\xff\x00\x00", 2: b"\x00\xff\x00", 3: b"\x00\x00\xff"}


def spans(x, y, heading):
    """Each column's (top, bottom, code): bottom is top + height, unclipped."""
    s, c = SIN[heading], COS[heading]
    out = []
    for column in range(320):
        angle = COLUMN_ANGLE[column] + 10 * heading
        if angle < 0:
            angle += 3600
        if angle > 3599:
            angle -= 3600
        cell, hit_x, hit_y = cast_ray(x, y, angle)
        if "float-distance" in FAULTS:
            distance = int(((hit_x - x) * c - (hit_y - y) * s) / 65536)
        elif "ray-length" in FAULTS:
            square = (hit_x - x) ** 2 + (hit_y - y) ** 2
            distance = math.isqrt(square)
            if square - distance * distance > (distance + 1) ** 2 - square:
                distance += 1
        else:
            distance = fixed_mul(hit_x - x, c) - fixed_mul(hit_y - y, s)
        height = min(int(WALL_SCALE / distance) + ("height-off-by-one" in FAULTS), 200)
        top = 100 - height // 2
        out.append((top, top + height, cell))
    return out


def frame_hash(columns):
    """The CRC-32 of the frame's pixels, rows from the top, three bytes R G B each."""
    frame = bytearray(320 * 200 * 3)
    for column, (top, bottom, cell) in enumerate(columns):
        first, last = max(top, 0), min(bottom, 199)
        for channel, value in enumerate(COLOURS[cell]):
            if value:
                frame[first * 960 + 3 * column + channel:(last + 1) * 960:960] = bytes([value]) * (last - first + 1)
    return zlib.crc32(frame)


# A walk: runs of keys (U D L R, or . for none) and counts, separated by commas, spaces, tabs or
# line breaks; a line whose first non-blank character is "#" is a comment. This reader takes good
# walks only: raymaze_walk names what is wrong in a bad one.
def read_walk(text):
    runs = []
    for line in text.replace("\r\n", "\n").replace("\r", "\n").split("\n"):
        if line.strip().startswith("#"):
            continue
        for run in line.replace(",", " ").split():
            keys = run.rstrip("0123456789").upper()
            runs.append(("" if keys == "." else keys, int(run[len(keys):])))
    return runs


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tables", action="store_true")
    parser.add_argument("--states", action="store_true")
    parser.add_argument("--spans", action="store_true")
    parser.add_argument("--fault", action="append", default=[],
                        choices=["truncating-multiply", "other-tie", "float-distance", "ray-length", "height-off-by-one",
                                 "remainder-reset", "slide-order", "box-far-edge-open", "column-rounded",
                                 "double-sine", "no-tangent-exceptions"])
    parser.add_argument("walk", nargs="?", default="-")
    args = parser.parse_args()
    FAULTS.update(args.fault)
    make_tables()
    text = sys.stdin.read() if args.walk == "-" else open(args.walk).read()
    state = (*START, 0)
    frame = 0
    out = sys.stdout
    if args.tables:
        for name, table in (("sin_table", SIN), ("tan_table", TAN), ("column_angle_table", COLUMN_ANGLE)):
            out.write(f"{name} {len(table)} " + " ".join(map(str, table)) + "\n")
    for keys, count in read_walk(text):
        for _ in range(count):
            state = move_player(state, keys)
            frame += 1
            columns = spans(*state[:3])
            line = f"{frame} {frame_hash(columns):08x}"
            if args.states:
                line += " %d %d %d %d" % state
            out.write(line + "\n")
            if args.spans:
                out.write(f"{frame} spans " + " ".join(f"{t} {b} {c}" for t, b, c in columns) + "\n")


if __name__ == "__main__":
    main()
