#!/usr/bin/env python3
"""Draws every picture of Jan Ken Beat as hand-written SVG.

Run from anywhere:  python3 scripts/make-art.py
The SVGs land in assets/art/. They use only what SDL2_image's SVG reader
(nanosvg) draws: plain shapes, paths, groups, transforms and solid colours.
"""
import math
import os
import sys

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art"))

# ---------------------------------------------------------------- palette
STAR_BLUE = "#4D71B7"      # the page blue
PATTERN_BLUE = "#4769AD"   # the marks of the background tile, a shade deeper than the page blue so
                           # that white text keeps its contrast over them
NAVY = "#2B3F73"           # dark outline blue
INK = "#2E2B3F"            # outline of faces and small details
WHITE = "#FFFFFF"
BUTTON_LIP = "#C5D3EE"     # the pale lip under white buttons
RED = ("#EC5450", "#A92F3A", "#FF8E86")      # fill, outline, highlight
BLUE = ("#3D9CF2", "#1C5AA8", "#93CDFF")
GREY = ("#AEB6C6", "#6B7589", "#D6DBE5")
GREEN = ("#44C768", "#23863F")
GOLD = ("#FFC83A", "#C98A12", "#FFE58A")


def f(v, places=2):
    """Short number text: at most two decimals (or as many as asked)."""
    s = ("%.*f" % (places, v)).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def fs(v):
    """A scale factor keeps four decimals."""
    return f(v, 4)


def svg_doc(w, h, body, title):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- Jan Ken Beat: %s. Drawn for the game, CC0-1.0. -->\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
            '%s\n</svg>\n') % (title, f(w), f(h), f(w), f(h), body)


WRITTEN = []


def write(name, w, h, body, title):
    path = os.path.join(OUT, name + ".svg")
    with open(path, "w") as fh:
        fh.write(svg_doc(w, h, body, title))
    WRITTEN.append((name, w, h, title))


# ---------------------------------------------------------------- shapes
class Shape:
    """One closed outline that can be painted in any style."""

    def __init__(self, tag, attrs, transform=None):
        self.tag, self.attrs, self.transform = tag, attrs, transform

    def svg(self, style):
        a = " ".join('%s="%s"' % (k, v) for k, v in self.attrs)
        t = ' transform="%s"' % self.transform if self.transform else ""
        return "<%s %s%s %s/>" % (self.tag, a, t, style)


def rrect(x, y, w, h, r, transform=None):
    return Shape("rect", [("x", f(x)), ("y", f(y)), ("width", f(w)), ("height", f(h)),
                          ("rx", f(r)), ("ry", f(r))], transform)


def circle(cx, cy, r, transform=None):
    return Shape("circle", [("cx", f(cx)), ("cy", f(cy)), ("r", f(r))], transform)


def ellipse(cx, cy, rx, ry, transform=None):
    return Shape("ellipse", [("cx", f(cx)), ("cy", f(cy)), ("rx", f(rx)), ("ry", f(ry))], transform)


def path(d, transform=None):
    return Shape("path", [("d", d)], transform)


def poly(points, transform=None, closed=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points) + (" Z" if closed else "")
    return path(d, transform)


def finger(bx, by, angle, length, width, root=40):
    """A finger as a capsule standing on (bx, by), leaning by angle degrees."""
    return rrect(-width / 2, -length, width, length + root, width / 2,
                 "translate(%s %s) rotate(%s)" % (f(bx), f(by), f(angle)))


def fill(shape, colour, extra=""):
    return shape.svg('fill="%s"%s' % (colour, extra))


def stroke(shape_or_d, colour, width, extra=""):
    if isinstance(shape_or_d, str):
        shape_or_d = path(shape_or_d)
    return shape_or_d.svg('fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                          'stroke-linejoin="round"%s' % (colour, f(width), extra))


def outlined(shape, colour, line, width):
    return shape.svg('fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                     % (colour, line, f(width)))


def sticker(shapes, colour, line, line_w=8, border=WHITE, border_w=14):
    """Paints shapes as one silhouette: a white sticker border, a dark outline, the fill."""
    out = []
    if border:
        out.append('<g fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">'
                   % (border, border, f(2 * (line_w + border_w))))
        out += ["  " + s.svg("") for s in shapes]
        out.append("</g>")
    if line:
        out.append('<g fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">'
                   % (line, line, f(2 * line_w)))
        out += ["  " + s.svg("") for s in shapes]
        out.append("</g>")
    out.append('<g fill="%s">' % colour)
    out += ["  " + s.svg("") for s in shapes]
    out.append("</g>")
    return out


def group(lines, transform=None, extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return ["<g%s%s>" % (t, extra)] + ["  " + l for l in lines] + ["</g>"]


# ---------------------------------------------------------------- hands
# Every hand is drawn pointing up in a 400 x 400 box, wrist at the bottom.
# The thumb is on the left. The opponent's hands are the same drawings
# turned half a turn.

def hand_parts(kind, wrist_end=450):
    """Returns (silhouette shapes, detail painter) for rock, paper, scissors or finger."""
    wrist = rrect(148, 290, 106, wrist_end - 290, 10 if wrist_end > 400 else 18)
    if kind == "paper":
        palm = rrect(118, 196, 172, 146, 54)
        fingers = [finger(152, 226, -15, 140, 44),
                   finger(199, 214, -3, 160, 45),
                   finger(244, 220, 9, 146, 44),
                   finger(281, 240, 22, 112, 40)]
        thumb = finger(142, 296, -54, 118, 48)
        shapes = [wrist, thumb, palm] + fingers

        def details(line, light, w):
            out = []
            # knuckle creases on each finger
            for (bx, by, ang, ln) in [(152, 226, -15, 140), (199, 214, -3, 160),
                                      (244, 220, 9, 146), (281, 240, 22, 112)]:
                t = "translate(%s %s) rotate(%s)" % (f(bx), f(by), f(ang))
                y = -ln * 0.55
                out.append('<g transform="%s">' % t)
                out.append("  " + stroke("M-9,%s Q0,%s 9,%s" % (f(y), f(y + 5), f(y)), line, w * 0.7))
                out.append("  " + stroke("M-11,%s Q-12,%s -9,%s" % (f(-ln + 38), f(-ln + 26), f(-ln + 16)), light, w * 0.9))
                out.append("</g>")
            # palm lines
            out.append(stroke("M150,286 Q185,262 222,268", line, w * 0.7, ' opacity="0.55"'))
            out.append(stroke("M196,316 Q230,290 268,266", line, w * 0.7, ' opacity="0.55"'))
            return out
        return shapes, details

    # a fist (rock, scissors, pointing finger)
    body = rrect(106, 140, 188, 194, 62)
    tops = {"rock": [128, 112, 118, 136], "scissors": [None, None, 150, 164],
            "finger": [None, 150, 156, 170]}[kind]
    segs = []
    for i, top in enumerate(tops):
        if top is None:
            continue
        x0 = 108 + i * 46
        segs.append((i, rrect(x0, top, 46, 252 - top, 23)))
    thumb = rrect(90, 222, 172, 60, 30, "rotate(-6 176 252)")
    heel = ellipse(140, 300, 40, 44)
    shapes = [wrist, heel, body] + [s for _, s in segs] + [thumb]
    raised = []
    if kind == "scissors":
        raised = [finger(152, 200, -17, 164, 46), finger(208, 194, 11, 170, 46)]
    if kind == "finger":
        raised = [finger(134, 188, -4, 150, 46)]
    shapes = raised + shapes

    def details(line, light, w):
        out = []
        # the gaps between curled fingers
        for i in range(1, 4):
            if tops[i] is None or tops[i - 1] is None:
                continue  # beside a raised finger the silhouette already draws the edge
            t = max(tops[i - 1], tops[i])
            x = 108 + i * 46
            out.append(stroke("M%s,%s L%s,232" % (f(x), f(t + 22), f(x)), line, w))
        # knuckle shine
        for i, top in enumerate(tops):
            if top is None:
                continue
            cx = 108 + i * 46 + 23
            out.append(stroke("M%s,%s Q%s,%s %s,%s" % (f(cx - 9), f(top + 20), f(cx), f(top + 12),
                                                      f(cx + 9), f(top + 20)), light, w * 0.9))
        if raised:
            if kind == "scissors":
                out.append(stroke("M180,208 L178,160", line, w))
                lens = [(152, 200, -17, 164), (208, 194, 11, 170)]
            else:
                lens = [(134, 188, -4, 150)]
            for (bx, by, ang, ln) in lens:
                t = "translate(%s %s) rotate(%s)" % (f(bx), f(by), f(ang))
                out.append('<g transform="%s">' % t)
                y = -ln * 0.5
                out.append("  " + stroke("M-9,%s Q0,%s 9,%s" % (f(y), f(y + 5), f(y)), line, w * 0.7))
                out.append("  " + stroke("M-11,%s Q-12,%s -9,%s" % (f(-ln + 38), f(-ln + 26), f(-ln + 16)), light, w * 0.9))
                out.append("</g>")
        # the thumb lies in front of the fingers
        out.append(outlined(thumb, "currentColor", line, w))
        out.append(stroke("M226,236 Q238,232 246,240", light, w * 0.9,
                          ' transform="rotate(-6 176 252)"'))
        # the heel of the hand under the thumb
        out.append(stroke("M112,286 Q124,318 152,330", line, w * 0.7, ' opacity="0.55"'))
        return out
    return shapes, details


def hand(kind, colours, line_w=8, border_w=14, turn=False, wrist_end=450, border=WHITE):
    main, line, light = colours
    shapes, details = hand_parts(kind, wrist_end)
    body = sticker(shapes, main, line, line_w, border, border_w)
    body += [d.replace("currentColor", main) for d in details(line, light, line_w)]
    if turn:
        body = group(body, "rotate(180 200 200)")
    return body


def make_hands():
    names = {"rock": "fist", "paper": "open palm", "scissors": "two fingers (scissors)"}
    for kind in ("rock", "paper", "scissors"):
        write("hand_red_" + kind, 400, 400, "\n".join(hand(kind, RED, turn=True)),
              "opponent's red %s, pointing down" % names[kind])
        write("hand_blue_" + kind, 400, 400, "\n".join(hand(kind, BLUE)),
              "player's blue %s, pointing up" % names[kind])
    # The menus' corner decorations: whole hands, wrist and all, that sit inside the screen.
    write("deco_red_paper", 400, 400, "\n".join(hand("paper", RED, turn=True, wrist_end=378)),
          "a whole red open palm with a short rounded wrist, pointing down (menu decoration)")
    write("deco_blue_scissors", 400, 400, "\n".join(hand("scissors", BLUE, wrist_end=378)),
          "a whole blue two-finger hand with a short rounded wrist, pointing up (menu decoration)")


HAND_CENTRE_Y = {"rock": 246, "paper": 200, "scissors": 202, "finger": 228}


def hand_icon(kind, colours, cx, cy, scale):
    """A hand without the sticker border, with a short wrist, centred on (cx, cy)."""
    body = hand(kind, colours, line_w=9, border=None, wrist_end=378)
    return group(body, "translate(%s %s) scale(%s) translate(-200 %s)"
                 % (f(cx), f(cy), fs(scale), f(-HAND_CENTRE_Y[kind])))


def make_hand_extras():
    icon = (STAR_BLUE, NAVY, "#9DB8EA")
    for kind in ("rock", "paper", "scissors"):
        body = round_button(150, 146, 136)
        body += hand_icon(kind, icon, 150, 146, {"rock": 0.68, "paper": 0.6, "scissors": 0.62}[kind])
        write("hand_button_" + kind, 300, 300, "\n".join(body),
              "player's %s button: a blue %s on a white round button"
              % (kind, {"rock": "fist", "paper": "open palm", "scissors": "two-finger hand"}[kind]))
    # the hand nobody may see yet: a grey fist pointing down, with a question mark
    shapes, _ = hand_parts("rock")
    body = group(sticker(shapes, GREY[0], GREY[1], 8, WHITE, 14), "rotate(180 200 200)")
    q = "M170,118 Q170,88 200,88 Q232,88 232,118 Q232,138 212,148 Q200,154 200,172 L200,180"
    body.append(stroke(q, GREY[1], 46))
    body.append(stroke(q, WHITE, 28))
    body.append(outlined(circle(200, 222, 17), WHITE, GREY[1], 9))
    write("hand_hidden", 400, 400, "\n".join(body), "the hidden hand: a grey fist pointing down with a question mark")
    # the tutorial's pointing finger
    body = hand("finger", (WHITE, NAVY, "#C9D8F2"), line_w=9, border=None)
    write("tutorial_finger", 400, 400, "\n".join(body), "tutorial pointer: a white hand pointing up with its index finger")


# ---------------------------------------------------------------- buttons and panels

def round_button(cx, cy, r, lip=8):
    return [fill(circle(cx, cy + lip, r), BUTTON_LIP), fill(circle(cx, cy, r), WHITE)]


def icon_button(name, title, marks):
    body = round_button(100, 96, 90)
    body += marks
    write(name, 200, 200, "\n".join(body), title)


def blue_mark(d, w=26):
    return stroke(d, STAR_BLUE, w)


def make_buttons():
    body = [fill(rrect(0, 10, 400, 130, 65), BUTTON_LIP), fill(rrect(0, 0, 400, 130, 65), WHITE)]
    write("button_round", 400, 140, "\n".join(body),
          "white rounded button with a pale lip; stretch it through its straight middle (corners 70 wide)")
    icon_button("button_circle", "plain white round button", [])
    icon_button("button_back", "white round button with a blue left arrow",
                [blue_mark("M62,96 L138,96 M62,96 L94,64 M62,96 L94,128")])
    icon_button("button_close", "white round button with a blue cross",
                [blue_mark("M70,66 L130,126 M130,66 L70,126")])
    # Leaving a game: an arrow going out through an open door frame (the common "leave" sign,
    # which an X, read as "close this card", is not).
    icon_button("button_leave", "white round button with a blue arrow going out through a door frame",
                [blue_mark("M106,74 L106,50 L58,50 L58,142 L106,142 L106,118", 16),
                 blue_mark("M82,96 L150,96 M128,74 L150,96 L128,118", 20)])
    icon_button("button_next", "white round button with a blue arrow to the right",
                [blue_mark("M84,60 L120,96 L84,132", 28)])
    icon_button("button_prev", "white round button with a blue arrow to the left",
                [blue_mark("M116,60 L80,96 L116,132", 28)])
    icon_button("button_plus", "white round button with a blue plus",
                [blue_mark("M100,58 L100,134 M62,96 L138,96", 28)])
    icon_button("button_minus", "white round button with a blue minus",
                [blue_mark("M62,96 L138,96", 28)])
    tri = poly([(82, 58), (82, 134), (144, 96)])
    icon_button("button_play", "white round button with a blue play triangle",
                [tri.svg('fill="%s" stroke="%s" stroke-width="18" stroke-linejoin="round"' % (STAR_BLUE, STAR_BLUE))])
    icon_button("button_ok", "white round button with a green tick",
                [stroke("M58,98 L88,128 L142,68", GREEN[0], 28)])

    body = [rrect(6, 6, 588, 588, 58).svg('fill="%s" stroke="%s" stroke-width="12"' % (WHITE, BUTTON_LIP))]
    write("panel", 600, 600, "\n".join(body), "white rounded panel with a soft pale-blue border; stretch through its middle")
    body = [rrect(0, 0, 600, 600, 64).svg('fill="#16203D" fill-opacity="0.7"')]
    write("panel_dark", 600, 600, "\n".join(body), "translucent dark rounded panel")
    body = [fill(rrect(0, 0, 400, 60, 30), WHITE)]
    write("bar", 400, 60, "\n".join(body), "white rounded bar (fills and tempo steps; tinted by the game)")
    body = [fill(rrect(0, 0, 64, 64, 0), WHITE)]
    write("blocker", 64, 64, "\n".join(body), "plain white square, tinted translucent by the game as a cover or input blocker")


# ---------------------------------------------------------------- marks

HEART = ("M100,172 C52,140 18,108 18,70 C18,40 40,20 66,20 C82,20 94,30 100,44 "
         "C106,30 118,20 134,20 C160,20 182,40 182,70 C182,108 148,140 100,172 Z")


def make_marks():
    body = sticker([path(HEART)], RED[0], RED[1], 8, WHITE, 11)
    body.append(stroke("M44,66 Q46,46 66,42", RED[2], 12))
    write("heart", 200, 200, "\n".join(body), "a life: red heart with a white border")
    body = sticker([path(HEART)], "#5D79B3", "#3A5592", 8, "#DDE5F4", 11)
    write("heart_empty", 200, 200, "\n".join(body), "a lost life: an empty, dim blue heart with a pale border")

    tick = "M46,104 L84,142 L156,62"
    body = [stroke(tick, WHITE, 36 + 2 * 19), stroke(tick, GREEN[1], 36 + 16), stroke(tick, GREEN[0], 36),
            stroke("M54,104 L62,112", "#8BE6A2", 9)]
    write("tick", 200, 200, "\n".join(body), "correct: a bold green tick with a white border")
    cross = "M56,56 L144,144 M144,56 L56,144"
    body = [stroke(cross, WHITE, 36 + 2 * 19), stroke(cross, RED[1], 36 + 16), stroke(cross, RED[0], 36),
            stroke("M58,62 L66,70", RED[2], 9)]
    write("cross", 200, 200, "\n".join(body), "wrong: a bold red cross with a white border")

    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 84 if i % 2 == 0 else 38
        pts.append((100 + r * math.cos(a), 106 + r * math.sin(a)))
    star = poly(pts)
    body = sticker([star], GOLD[0], GOLD[1], 8, WHITE, 11)
    body.append(stroke("M86,72 L96,50", GOLD[2], 10))
    write("star", 200, 200, "\n".join(body), "a beaten stage: a gold star with a white border")

    body = []
    shackle = "M60,96 L60,74 A40,40 0 0 1 140,74 L140,96"
    body += [stroke(shackle, WHITE, 16 + 2 * 17), stroke(shackle, NAVY, 16 + 12), stroke(shackle, "#D9E0EC", 16)]
    lock_body = rrect(38, 90, 124, 94, 24)
    body += sticker([lock_body], GOLD[0], NAVY, 8, WHITE, 11)
    body.append(fill(circle(100, 126, 14), NAVY))
    body.append(fill(rrect(93, 128, 14, 30, 7), NAVY))
    body.append(stroke("M54,112 L54,150", GOLD[2], 9))
    write("lock", 200, 200, "\n".join(body), "locked: a gold padlock with a white border")


# ---------------------------------------------------------------- sound icons (white, tinted by the game)

SPEAKER = poly([(36, 78), (66, 78), (104, 44), (104, 156), (66, 122), (36, 122)])


def speaker(on):
    body = [SPEAKER.svg('fill="%s" stroke="%s" stroke-width="14" stroke-linejoin="round"' % (WHITE, WHITE))]
    if on:
        body.append(stroke("M126,76 Q140,100 126,124", WHITE, 14))
        body.append(stroke("M146,58 Q172,100 146,142", WHITE, 14))
    else:
        body.append(stroke("M130,76 L172,124 M172,76 L130,124", WHITE, 16))
    return body


def note(alpha=None):
    a = ' opacity="%s"' % alpha if alpha else ""
    out = [ellipse(68, 146, 24, 18, "rotate(-20 68 146)").svg('fill="%s"%s' % (WHITE, a)),
           ellipse(146, 130, 24, 18, "rotate(-20 146 130)").svg('fill="%s"%s' % (WHITE, a)),
           stroke("M88,142 L88,52 L166,36 L166,126", WHITE, 12, a),
           stroke("M88,62 L166,46", WHITE, 24, a)]
    return out


def make_sound_icons():
    write("speaker_on", 200, 200, "\n".join(speaker(True)), "sound effects on: white speaker with sound waves")
    write("speaker_off", 200, 200, "\n".join(speaker(False)), "sound effects off: white speaker with a cross")
    write("music_on", 200, 200, "\n".join(note()), "music on: white pair of notes")
    write("music_off", 200, 200, "\n".join(note("0.45") + [stroke("M40,40 L166,166", WHITE, 16)]),
          "music off: faded white notes struck through")
    for on in (True, False):
        track = rrect(6, 8, 228, 114, 57)
        col = GREEN[0] if on else "#B4BED2"
        inner = GREEN[1] if on else "#8A96AE"
        body = [track.svg('fill="%s" stroke="%s" stroke-width="8"' % (col, inner))]
        kx = 177 if on else 63
        body.append(fill(circle(kx, 71, 45), inner))
        body.append(fill(circle(kx, 65, 45), WHITE))
        write("switch_on" if on else "switch_off", 240, 130, "\n".join(body),
              "toggle switch %s: %s track, white knob on the %s" % ("on" if on else "off",
                                                                  "green" if on else "grey", "right" if on else "left"))


# ---------------------------------------------------------------- opponents
# Each opponent is a head-and-shoulders bust in a round badge, 400 x 400.
# The three faces of one opponent share every stroke except the eyes,
# the brows and the mouth (and the blush or tear that goes with them).

BADGE_C = (200, 212)
BADGE_R = 176
LW = 6  # outline width of the faces


def bez(p0, p1, p2, p3, n=16):
    out = []
    for i in range(n + 1):
        t = i / n
        a = (1 - t) ** 3
        b = 3 * (1 - t) ** 2 * t
        c = 3 * (1 - t) * t * t
        d = t ** 3
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


def arc_pts(cx, cy, r, a0, a1, n=24):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def on_badge(y, r=BADGE_R - 2):
    dx = math.sqrt(r * r - (y - BADGE_C[1]) ** 2)
    return BADGE_C[0] - dx, BADGE_C[0] + dx


def torso_points(top=272, half_neck=40, shoulder=1.0, meet_y=322):
    """The shoulders and chest, cut off by the badge's edge."""
    lx, rx = on_badge(meet_y)
    cx = 200
    left = bez((lx, meet_y), (lx + 10 * shoulder, top + 22), (cx - half_neck - 40, top + 2), (cx - half_neck, top))
    right = bez((cx + half_neck, top), (cx + half_neck + 40, top + 2), (rx - 10 * shoulder, top + 22), (rx, meet_y))
    a0 = math.degrees(math.atan2(meet_y - BADGE_C[1], rx - BADGE_C[0]))
    a1 = 180 - a0
    bottom = arc_pts(BADGE_C[0], BADGE_C[1], BADGE_R - 2, a0, a1, 30)
    return left + right[1:] + bottom[1:-1]


def clip_band(points, y0, y1):
    """Sutherland-Hodgman clip of a polygon to the band y0 <= y <= y1."""
    def clip(pts, inside, cross):
        out = []
        for i in range(len(pts)):
            a, b = pts[i - 1], pts[i]
            if inside(b):
                if not inside(a):
                    out.append(cross(a, b))
                out.append(b)
            elif inside(a):
                out.append(cross(a, b))
        return out

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)
    pts = clip(points, lambda p: p[1] >= y0, at_y(y0))
    if pts:
        pts = clip(pts, lambda p: p[1] <= y1, at_y(y1))
    return pts


def strip_x(points, x0, x1):
    """The part of a polygon between two upright lines."""
    return clip_slant_x(points, x0, x1)


def strip_y(points, y0, y1):
    return clip_band(points, y0, y1)


def painted(points, colour):
    return fill(poly(points), colour) if len(points) > 2 else ""


def rim(points):
    return poly(points).svg('fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (INK, LW))


def ink(shape, colour, w=LW):
    return outlined(shape, colour, INK, w)


def line(d, w=LW, colour=INK, extra=""):
    return stroke(d, colour, w, extra)


class Look:
    """What one opponent looks like; the faces differ only in expression()."""

    def __init__(self, **kw):
        self.skin = "#F5C9A4"
        self.skin_dark = "#E0A47E"
        self.badge = "#FFE7A8"
        self.eyes = [(170, 176), (230, 176)]
        self.mouth_y = 222
        self.brow = (INK, 7)
        self.brow_outline = None
        self.lashes = False
        self.lips = None
        self.hide_mouth = False
        self.cheek = "#FF8A80"
        self.head = ellipse(200, 172, 78, 86)
        self.ears = True
        self.nose = True
        for k, v in kw.items():
            setattr(self, k, v)

    # layers, each a list of SVG lines
    def back(self):
        return []

    def back_late(self):
        return []

    def expression_eyes(self):
        return self.eyes

    def torso(self):
        return []

    def over_torso(self):
        return []

    def face_base(self):
        return []

    def front(self):
        return []


def eye(x, y, mood, lashes, outer):
    out = []
    if mood == "happy":
        out.append(line("M%s,%s Q%s,%s %s,%s" % (f(x - 12), f(y + 4), f(x), f(y - 12), f(x + 12), f(y + 4)), 7))
        if lashes:
            out.append(line("M%s,%s L%s,%s" % (f(x + 11 * outer), f(y + 1), f(x + 19 * outer), f(y - 3)), 5))
        return out
    dy = 4 if mood == "sad" else 0
    ry = 10 if mood == "sad" else 12.5
    out.append(fill(ellipse(x, y + dy, 9, ry), INK))
    out.append(fill(circle(x + 3, y + dy - 4, 3.4), WHITE))
    if lashes:
        out.append(line("M%s,%s L%s,%s" % (f(x + 8 * outer), f(y + dy - 7), f(x + 17 * outer), f(y + dy - 13)), 5))
        out.append(line("M%s,%s L%s,%s" % (f(x + 4 * outer), f(y + dy - 11), f(x + 9 * outer), f(y + dy - 19)), 5))
    return out


def brow(x, y, mood, side, colour, width, outline):
    # side: -1 left of the face, +1 right; "inner" is toward the nose
    inner, outer = x - 14 * side, x + 14 * side
    by = y - 27
    if mood == "usual":
        d = "M%s,%s Q%s,%s %s,%s" % (f(outer), f(by + 2), f(x), f(by - 5), f(inner), f(by + 1))
    elif mood == "happy":
        d = "M%s,%s Q%s,%s %s,%s" % (f(outer), f(by - 2), f(x), f(by - 12), f(inner), f(by - 3))
    else:
        d = "M%s,%s Q%s,%s %s,%s" % (f(outer), f(by + 4), f(x - 2 * side), f(by - 1), f(inner), f(by - 9))
    out = []
    if outline:
        out.append(line(d, width + 2 * outline, INK))
    out.append(line(d, width, colour))
    return out


def mouth(y, mood, lips):
    out = []
    col = lips or INK
    if mood == "usual":
        out.append(line("M184,%s Q200,%s 216,%s" % (f(y), f(y + 11), f(y)), 6, col))
    elif mood == "happy":
        d = ("M174,%s Q200,%s 226,%s Q224,%s 200,%s Q176,%s 174,%s Z"
             % (f(y - 5), f(y + 1), f(y - 5), f(y + 30), f(y + 30), f(y + 30), f(y - 5)))
        out.append(path(d).svg('fill="#7A2436" stroke="%s" stroke-width="5" stroke-linejoin="round"' % col))
        out.append(fill(ellipse(200, y + 20, 13, 7), "#F0707F"))
        out.append(path("M180,%s Q200,%s 220,%s L218,%s Q200,%s 182,%s Z"
                        % (f(y - 2), f(y + 2), f(y - 2), f(y + 5), f(y + 9), f(y + 5))).svg('fill="%s"' % WHITE))
    else:
        out.append(line("M185,%s Q200,%s 215,%s" % (f(y + 10), f(y - 3), f(y + 10)), 6, col))
    return out


def tear(x, y):
    d = "M%s,%s Q%s,%s %s,%s A8,8 0 1 1 %s,%s Q%s,%s %s,%s Z" % (
        f(x), f(y), f(x + 1), f(y + 6), f(x + 7), f(y + 14), f(x - 7), f(y + 14), f(x - 1), f(y + 6), f(x), f(y))
    return [path(d).svg('fill="#7FD0FF" stroke="%s" stroke-width="4" stroke-linejoin="round"' % WHITE)]


def expression(look, mood):
    out = []
    if mood == "happy" and look.cheek:
        for x in (154, 246):
            out.append(ellipse(x, 206, 14, 8).svg('fill="%s" fill-opacity="0.55"' % look.cheek))
    for i, (x, y) in enumerate(look.expression_eyes()):
        side = -1 if x < 200 else 1
        out += eye(x, y, mood, look.lashes, side)
    for (x, y) in look.brow_at():
        side = -1 if x < 200 else 1
        out += brow(x, y, mood, side, look.brow[0], look.brow[1], look.brow_outline)
    if not look.hide_mouth:
        out += mouth(look.mouth_y, mood, look.lips)
    else:
        out += look.mask_mouth(mood)
    if mood == "sad":
        tx, ty = look.tear_at()
        out += tear(tx, ty)
    return out


def face(look, mood):
    cx, cy = BADGE_C
    body = [fill(circle(cx, cy, BADGE_R), look.badge)]
    body += look.back()
    body += look.torso()
    body += look.over_torso()
    body.append(circle(cx, cy, BADGE_R).svg('fill="none" stroke="%s" stroke-width="12"' % WHITE))
    body += look.back_late()
    body += look.neck()
    if look.ears:
        for x in (122, 278):
            body.append(ink(circle(x, 180, 17), look.skin))
            body.append(line("M%s,172 Q%s,180 %s,190" % (f(x + (5 if x < 200 else -5)), f(x - (3 if x < 200 else -3)),
                                                       f(x + (5 if x < 200 else -5))), 4, look.skin_dark))
    body.append(ink(look.head, getattr(look, "head_fill", None) or look.skin))
    body += look.face_base()
    if look.nose:
        body.append(path("M193,196 Q200,203 207,196").svg(
            'fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"' % look.skin_dark))
    body += expression(look, mood)
    body += look.front()
    return body


def std_neck(look, w=50, top=230, bottom=292):
    return [ink(rrect(200 - w / 2, top, w, bottom - top, w / 2 - 4), look.skin),
            line("M%s,%s Q200,%s %s,%s" % (f(200 - w / 2 + 4), f(top + 22), f(top + 34), f(200 + w / 2 - 4), f(top + 22)),
                 4, look.skin_dark)]


def shirt(colour, points=None):
    pts = points or torso_points()
    return [ink(poly(pts), colour)]


# -- the twelve ----------------------------------------------------------

class Grandpa(Look):
    def __init__(self):
        super().__init__(skin="#F6CDA9", skin_dark="#DFA27C", badge="#FFE7A8",
                         brow=("#F4F4F4", 10), brow_outline=3, mouth_y=230)

    def brow_at(self):
        return self.eyes

    def tear_at(self):
        return 244, 196

    def neck(self):
        return std_neck(self)

    def torso(self):
        pts = torso_points()
        out = shirt("#6FAE72", pts)
        out.append(ink(poly([(170, 274), (200, 330), (230, 274)]), WHITE))   # shirt in the V
        out.append(ink(poly([(186, 280), (200, 304), (214, 280)]), "#C84B4B"))
        out.append(painted(strip_x(strip_y(pts, 300, 999), 197.5, 202.5), INK))
        for y in (318, 350):
            out.append(ink(circle(200, y, 6), "#F3E3B8", 4))
        return out

    def face_base(self):
        out = []
        # wrinkles and the shine on his bald head
        out.append(line("M172,120 Q200,112 228,120", 4, self.skin_dark))
        out.append(line("M180,132 Q200,126 220,132", 4, self.skin_dark))
        out.append(ellipse(168, 104, 20, 11, "rotate(-25 168 104)").svg('fill="%s" fill-opacity="0.6"' % WHITE))
        return out

    def front(self):
        out = []
        # white tufts over the ears
        for side in (-1, 1):
            x = 200 + 76 * side
            for (dx, dy, r) in [(0, -16, 16), (6 * side, 2, 17), (0, 20, 13)]:
                out.append(ink(circle(x + dx, 160 + dy, r), "#F4F4F4"))
        # round glasses
        for (x, y) in self.eyes:
            out.append(circle(x, y, 24).svg('fill="%s" fill-opacity="0.18" stroke="#7A5635" stroke-width="6"' % WHITE))
        out.append(line("M194,174 Q200,168 206,174", 6, "#7A5635"))
        out.append(line("M146,170 L126,164", 6, "#7A5635"))
        out.append(line("M254,170 L274,164", 6, "#7A5635"))
        # the moustache
        d = ("M200,204 Q214,196 230,202 Q248,208 252,222 Q240,216 228,222 Q214,226 200,216 "
             "Q186,226 172,222 Q160,216 148,222 Q152,208 170,202 Q186,196 200,204 Z")
        out.append(ink(path(d), "#F4F4F4", 5))
        out.append(line("M186,210 Q178,208 168,212", 3, "#C9CCD6"))
        out.append(line("M214,210 Q222,208 232,212", 3, "#C9CCD6"))
        return out


class Lady(Look):
    HAIR = "#8A4429"
    HAIR_DARK = "#6A311D"

    def __init__(self):
        super().__init__(skin="#FBD6BE", skin_dark="#E8A98C", badge="#FFD3E0", lashes=True,
                         lips="#D8344A", brow=("#6A311D", 6))

    def brow_at(self):
        return self.eyes

    def tear_at(self):
        return 246, 196

    def neck(self):
        return std_neck(self, 46)

    def back(self):
        d = ("M200,78 C120,78 100,140 104,200 C108,260 92,300 100,332 L300,332 C308,300 292,260 296,200 "
             "C300,140 280,78 200,78 Z")
        return [ink(path(d), self.HAIR)]

    def torso(self):
        pts = torso_points(half_neck=36)
        out = shirt("#9B6FD6", pts)
        out.append(ink(path("M164,274 Q200,318 236,274 Z"), self.skin))
        # pearls
        for i in range(-4, 5):
            out.append(ink(circle(200 + i * 8.5, 284 + 14 * (1 - (i / 4.0) ** 2), 5), "#FFF8EE", 3))
        return out

    def over_torso(self):
        # locks falling over the shoulders
        left = "M110,210 C104,260 96,300 112,340 C130,332 142,312 140,290 C150,260 140,230 136,212 Z"
        right = "M290,210 C296,260 304,300 288,340 C270,332 258,312 260,290 C250,260 260,230 264,212 Z"
        return [ink(path(left), self.HAIR), ink(path(right), self.HAIR),
                line("M122,250 Q118,290 124,322", 4, self.HAIR_DARK), line("M278,250 Q282,290 276,322", 4, self.HAIR_DARK)]

    def front(self):
        out = []
        # the fringe sweeping across the brow
        d = ("M122,170 C118,110 156,86 200,86 C250,86 282,112 280,170 C268,150 262,132 250,122 "
             "C226,140 180,146 140,136 C132,146 126,158 122,170 Z")
        out.append(ink(path(d), self.HAIR))
        out.append(line("M160,104 Q190,96 226,104", 4, self.HAIR_DARK))
        # earrings
        for x in (122, 278):
            out.append(ink(circle(x, 200, 6), "#FFD34D", 4))
            out.append(ink(circle(x, 222, 11), "#FFD34D", 4))
            out.append(fill(circle(x - 3, 219, 3), "#FFF2B0"))
        return out


class Chef(Look):
    def __init__(self):
        super().__init__(skin="#F3C29E", skin_dark="#D99C74", badge="#FFC9A3", mouth_y=224)

    def brow_at(self):
        return self.eyes

    def tear_at(self):
        return 244, 196

    def neck(self):
        return std_neck(self)

    def torso(self):
        pts = torso_points()
        out = shirt(WHITE, pts)
        out.append(painted(strip_x(strip_y(pts, 290, 999), 198, 202), "#C9D2E3"))
        for y in (318, 352):
            for x in (176, 224):
                out.append(ink(circle(x, y, 6), "#D9E0EE", 3))
        out.append(ink(path("M160,270 Q200,300 240,270 L236,290 Q200,316 164,290 Z"), "#E24B4B", 5))
        out.append(ink(path("M190,292 L210,292 L220,330 L200,320 L180,330 Z"), "#E24B4B", 5))
        return out

    def front(self):
        out = []
        hat = "#FFFFFF"
        puffs = [circle(x, y, r) for (x, y, r) in
                 [(148, 64, 32), (252, 64, 32), (200, 50, 38), (172, 84, 28), (228, 84, 28)]]
        puffs.append(rrect(142, 60, 116, 50, 10))
        out += sticker(puffs, hat, INK, LW, None)
        out.append(line("M168,70 Q172,88 182,96", 4, "#D5DCEA"))
        out.append(line("M232,70 Q228,88 218,96", 4, "#D5DCEA"))
        out.append(ink(rrect(128, 96, 144, 42, 14), hat))
        out.append(line("M150,100 L150,128 M176,100 L176,128 M200,100 L200,128 M224,100 L224,128 M250,100 L250,128",
                        3, "#D5DCEA"))
        out.append(line("M180,34 Q190,28 200,32", 4, "#D5DCEA"))
        return out


class Afro(Look):
    HAIR = "#2B1B14"

    def __init__(self):
        super().__init__(skin="#8E5B3D", skin_dark="#6B3F27", badge="#A9E8CF", cheek="#D9786A",
                         brow=("#1E1410", 8))

    def brow_at(self):
        return self.eyes

    def tear_at(self):
        return 244, 196

    def neck(self):
        return std_neck(self)

    def back_late(self):
        out = []
        puffs = []
        for i in range(16):
            a = math.radians(180 + 15 + i * (150 / 15))
            puffs.append((200 + 118 * math.cos(a), 150 + 100 * math.sin(a) * 1.02, 40))
        for i in range(4):
            puffs.append((200 + (-110 if i < 2 else 110), 180 + (i % 2) * 28, 34))
        shapes = [circle(x, y, r) for x, y, r in puffs] + [ellipse(200, 140, 120, 96)]
        out += sticker(shapes, self.HAIR, INK, 3, None)
        return out

    def torso(self):
        pts = torso_points()
        out = shirt("#FFC53A", pts)
        out.append(ink(path("M166,272 L200,300 L186,322 L150,284 Z"), "#FFE17A", 5))
        out.append(ink(path("M234,272 L200,300 L214,322 L250,284 Z"), "#FFE17A", 5))
        return out

    def front(self):
        d = ("M124,160 C116,110 150,88 200,88 C250,88 284,110 276,160 C262,140 250,128 236,126 "
             "C210,134 190,134 164,126 C150,128 136,140 124,160 Z")
        return [ink(path(d), self.HAIR, 5),
                line("M150,104 Q160,98 168,102", 4, "#4A3327"), line("M226,100 Q238,98 248,106", 4, "#4A3327")]


class Pirate(Look):
    def __init__(self):
        super().__init__(skin="#EDBA92", skin_dark="#CF9468", badge="#BFE1F7")

    def brow_at(self):
        return self.eyes

    def tear_at(self):
        return 158, 196

    def neck(self):
        return std_neck(self)

    def expression_eyes(self):
        return [self.eyes[0]]

    def torso(self):
        pts = torso_points()
        out = shirt("#FFF6E2", pts)
        out.append(ink(path("M176,276 L200,316 L224,276"), "#FFF6E2"))
        out.append(ink(poly(clip_slant_x(pts, -999, 168)), "#3A3A4E"))
        out.append(ink(poly(clip_slant_x(pts, 232, 999)), "#3A3A4E"))
        out.append(line("M190,300 L210,300", 4))
        return out

    def face_base(self):
        out = []
        # stubble
        for (x, y) in [(170, 236), (182, 244), (196, 248), (210, 246), (224, 240), (232, 230), (166, 226),
                       (188, 236), (212, 236), (200, 240)]:
            out.append(fill(circle(x, y + 4, 2), self.skin_dark))
        return out

    def front(self):
        out = []
        # red bandana with white dots and a knot
        band = ("M120,156 C118,100 156,76 200,76 C248,76 284,100 282,158 C250,138 226,132 200,132 "
                "C172,132 146,140 120,156 Z")
        out.append(ink(path(band), "#E2413E"))
        for (x, y) in [(162, 104), (200, 92), (238, 104), (180, 122), (222, 120), (266, 132), (138, 132)]:
            out.append(fill(circle(x, y, 6), WHITE))
        out.append(ink(path("M274,128 L316,112 L306,146 Z"), "#E2413E"))
        out.append(ink(path("M280,136 L318,156 L292,170 Z"), "#C9302F"))
        out.append(ink(circle(282, 136, 11), "#E2413E"))
        # eye patch and its strap
        out.append(line("M128,138 L276,206", 6))
        out.append(ink(path("M212,164 Q230,156 250,164 Q254,186 232,196 Q212,190 212,164 Z"), "#1E1E28", 5))
        # a gold hoop
        out.append(circle(122, 204, 11).svg('fill="none" stroke="%s" stroke-width="7"' % INK))
        out.append(circle(122, 204, 11).svg('fill="none" stroke="#FFD34D" stroke-width="4"'))
        return out


def clip_slant_x(points, x0, x1):
    rot = [(y, x) for x, y in points]
    out = clip_band(rot, x0, x1)
    return [(y, x) for x, y in out]


class Cowboy(Look):
    def __init__(self):
        super().__init__(skin="#EAB68E", skin_dark="#CC9266", badge="#F9CF96")

    def brow_at(self):
        return self.eyes

    def tear_at(self):
        return 244, 196

    def neck(self):
        return std_neck(self)

    def torso(self):
        pts = torso_points()
        out = [fill(poly(pts), "#5E9BD8")]
        for x in (104, 136, 264, 296):
            out.append(painted(strip_x(pts, x - 5, x + 5), "#4B82BE"))
        for y in (312, 346, 380):
            out.append(painted(strip_y(pts, y - 5, y + 5), "#4B82BE"))
        for x in (120, 280):
            out.append(painted(strip_x(pts, x - 1.5, x + 1.5), "#F1C86A"))
        out.append(rim(pts))
        out.append(ink(path("M160,272 L200,290 L240,272 L226,296 L200,336 L174,296 Z"), "#E2413E", 5))
        out.append(fill(circle(192, 300, 3), WHITE))
        out.append(fill(circle(208, 300, 3), WHITE))
        out.append(fill(circle(200, 316, 3), WHITE))
        return out

    def front(self):
        out = []
        brim = ("M62,128 C70,148 110,152 140,140 C170,132 230,132 260,140 C290,152 330,148 338,128 "
                "C330,140 300,138 280,130 C240,116 160,116 120,130 C100,138 70,140 62,128 Z")
        crown = "M132,132 C128,80 150,46 176,50 C188,52 194,60 200,60 C206,60 212,52 224,50 C250,46 272,80 268,132 Z"
        out.append(ink(path(crown), "#A8652F"))
        out.append(ink(path("M134,112 C170,104 230,104 266,112 L268,130 C230,122 170,122 132,130 Z"), "#5B3417", 5))
        out.append(ink(path(brim), "#A8652F"))
        out.append(line("M200,62 L200,100", 4, "#7E4A20"))
        out.append(line("M150,84 Q154,70 164,62", 5, "#C98548"))
        return out


class Geek(Look):
    HAIR = "#4A3222"

    def __init__(self):
        super().__init__(skin="#F8D7BF", skin_dark="#E3AD8C", badge="#D2F2A9", brow=("#4A3222", 7))

    def brow_at(self):
        return self.eyes

    def tear_at(self):
        return 248, 204

    def neck(self):
        return std_neck(self)

    def torso(self):
        pts = torso_points()
        out = shirt("#55A86A", pts)
        out.append(ink(path("M166,272 L200,290 L176,304 Z"), WHITE, 5))
        out.append(ink(path("M234,272 L200,290 L224,304 Z"), WHITE, 5))
        out.append(ink(path("M200,292 L176,280 L176,306 Z"), "#E2413E", 5))
        out.append(ink(path("M200,292 L224,280 L224,306 Z"), "#E2413E", 5))
        out.append(ink(circle(200, 293, 6), "#C9302F", 4))
        out.append(ink(rrect(232, 326, 42, 40, 6), "#4B9560", 4))
        out.append(ink(rrect(240, 312, 8, 24, 4), "#3E7BE0", 3))
        out.append(ink(rrect(256, 308, 8, 28, 4), "#FFC53A", 3))
        return out

    def front(self):
        out = []
        # bowl cut: a helmet of hair with a straight fringe
        d = ("M116,182 C110,110 150,80 200,80 C250,80 290,110 284,182 L270,182 C268,160 264,148 260,140 "
             "L140,140 C136,148 132,160 130,182 Z")
        out.append(ink(path(d), self.HAIR))
        for x in (160, 184, 208, 232):
            out.append(line("M%s,128 L%s,138" % (f(x), f(x + 2)), 4, "#6A4A35"))
        # thick black glasses
        for (x, y) in self.eyes:
            out.append(rrect(x - 28, y - 22, 56, 46, 12).svg(
                'fill="%s" fill-opacity="0.2" stroke="%s" stroke-width="10"' % (WHITE, INK)))
            out.append(line("M%s,%s L%s,%s" % (f(x - 16), f(y + 12), f(x - 6), f(y + 2)), 4, WHITE, ' opacity="0.8"'))
        out.append(line("M192,174 L208,174", 8))
        out.append(line("M142,170 L124,166 M258,170 L276,166", 8))
        return out


STRIPE_RED = "#E94B4B"


class Stripes(Look):
    def __init__(self):
        super().__init__(skin="#F2C8A7", skin_dark="#DBA17B", badge="#CFE0FF")

    def brow_at(self):
        return self.eyes

    def tear_at(self):
        return 244, 196

    def neck(self):
        return std_neck(self)

    def torso(self):
        pts = torso_points()
        out = [fill(poly(pts), WHITE)]
        y = 278
        while y < 400:
            band = clip_band(pts, y, y + 20)
            if len(band) > 2:
                out.append(fill(poly(band), "#2F4E9A"))
            y += 40
        out.append(poly(pts).svg('fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (INK, LW)))
        return out

    def front(self):
        out = []
        # a striped beanie with a pompom
        cap = bez((118, 148), (112, 86), (150, 62), (200, 62)) + bez((200, 62), (250, 62), (288, 86), (282, 148))[1:]
        out.append(ink(circle(200, 52, 22), WHITE))
        out.append(fill(poly(cap), WHITE))
        y = 40
        while y < 150:
            band = clip_band(cap, y + 14, y + 28)
            if len(band) > 2:
                out.append(fill(poly(band), STRIPE_RED))
            y += 28
        out.append(poly(cap).svg('fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (INK, LW)))
        out.append(ink(rrect(112, 132, 176, 34, 16), STRIPE_RED))
        out.append(line("M140,140 L140,158 M170,140 L170,158 M200,140 L200,158 M230,140 L230,158 M260,140 L260,158",
                        4, "#C2383A"))
        out.append(line("M190,42 Q198,36 206,40", 4, "#D5DCEA"))
        return out


class Shades(Look):
    HAIR = "#1D1D26"

    def __init__(self):
        super().__init__(skin="#D9A07A", skin_dark="#B7795A", badge="#B9F0EC", brow=("#1D1D26", 8))

    def brow_at(self):
        return [(170, 170), (230, 170)]

    def tear_at(self):
        return 250, 204

    def neck(self):
        return std_neck(self)

    def torso(self):
        pts = torso_points()
        out = shirt("#2F2F3C", pts)
        tee = strip_x(pts, 168, 232)
        out.append(painted(tee, WHITE))
        out.append(line("M168,274 L168,376 M232,274 L232,376", 5))
        out.append(ink(path("M164,272 L196,330 L150,316 L128,290 Z"), "#44445A", 5))
        out.append(ink(path("M236,272 L204,330 L250,316 L272,290 Z"), "#44445A", 5))
        out.append(line("M140,350 L150,380", 4, "#55556E"))
        return out

    def front(self):
        out = []
        # a tall quiff
        d = ("M122,168 C112,116 132,70 188,58 C226,50 268,62 280,96 C290,124 282,150 278,168 "
             "C270,140 258,124 240,118 C220,112 196,116 172,108 C150,118 130,136 122,168 Z")
        out.append(ink(path(d), self.HAIR))
        out.append(line("M170,76 Q210,64 250,80", 5, "#45455A"))
        out.append(line("M186,92 Q220,84 256,98", 5, "#45455A"))
        # sunglasses
        out.append(line("M140,168 L124,162 M260,168 L276,162", 8))
        for side in (-1, 1):
            x = 200 + 32 * side
            lens = ("M%s,160 L%s,160 Q%s,194 %s,198 Q%s,198 %s,160 Z" % (
                f(x - 30), f(x + 30), f(x + 28), f(x + 6), f(x - 24), f(x - 30)))
            out.append(path(lens).svg('fill="#15151C" stroke="%s" stroke-width="7" stroke-linejoin="round"' % INK))
            out.append(line("M%s,168 L%s,186" % (f(x - 16), f(x - 6)), 5, WHITE, ' opacity="0.75"'))
            out.append(line("M%s,168 L%s,174" % (f(x - 4), f(x)), 5, WHITE, ' opacity="0.75"'))
        out.append(line("M138,160 L262,160", 10))
        return out

    def expression_eyes(self):
        return []


class King(Look):
    def __init__(self):
        super().__init__(skin="#F5CEA9", skin_dark="#DEA47E", badge="#E6D4FF", mouth_y=226,
                         brow=("#7A4524", 8))

    def brow_at(self):
        return self.eyes

    def tear_at(self):
        return 244, 196

    def neck(self):
        return std_neck(self)

    def torso(self):
        pts = torso_points()
        out = shirt("#C62F45", pts)
        out.append(painted(strip_x(strip_y(pts, 300, 999), 198, 202), "#9E2136"))
        # ermine collar
        col = "M92,318 C110,286 150,272 200,284 C250,272 290,286 308,318 C290,330 260,322 240,312 C220,322 180,322 160,312 C140,322 110,330 92,318 Z"
        out.append(ink(path(col), WHITE))
        for (x, y) in [(120, 310), (160, 298), (200, 304), (240, 298), (280, 310)]:
            out.append(fill(path("M%s,%s l-4,8 l4,-3 l4,3 Z" % (f(x), f(y))), INK))
        return out

    def face_base(self):
        beard = ("M124,186 C126,236 160,276 200,276 C240,276 274,236 276,186 C266,210 252,222 236,216 "
                 "C220,208 180,208 164,216 C148,222 134,210 124,186 Z")
        return [ink(path(beard), "#8A5530"),
                line("M150,236 Q160,246 170,250", 4, "#6E4020"), line("M250,236 Q240,246 230,250", 4, "#6E4020")]

    def front(self):
        out = []
        d = "M200,212 Q216,204 232,212 Q226,222 214,220 Q206,218 200,214 Q194,218 186,220 Q174,222 168,212 Q184,204 200,212 Z"
        out.append(ink(path(d), "#8A5530", 5))
        crown = "M130,112 L122,46 L160,80 L200,30 L240,80 L278,46 L270,112 Z"
        out.append(ink(path(crown), "#FFC83A"))
        out.append(ink(rrect(126, 98, 148, 24, 6), "#F2B022", 5))
        for (x, y, c) in [(160, 110, "#E2413E"), (200, 110, "#3E7BE0"), (240, 110, "#E2413E")]:
            out.append(ink(circle(x, y, 7), c, 4))
        for (x, y) in [(122, 46), (200, 30), (278, 46)]:
            out.append(ink(circle(x, y, 9), "#FFE58A", 4))
        out.append(line("M150,88 L146,70", 5, "#FFE58A"))
        return out


class Shogun(Look):
    def __init__(self):
        super().__init__(skin="#E9B58B", skin_dark="#CB9164", badge="#FFC4C0", mouth_y=230,
                         brow=("#1E1E28", 9))
        self.eyes = [(170, 184), (230, 184)]

    def brow_at(self):
        return self.eyes

    def tear_at(self):
        return 244, 196

    def neck(self):
        return []

    def torso(self):
        pts = torso_points(top=262)
        out = [fill(poly(pts), "#B83240")]
        for i, y in enumerate((296, 326, 356)):
            out.append(painted(strip_y(pts, y, y + 30), "#A02936" if i % 2 == 0 else "#B83240"))
            out.append(painted(strip_y(pts, y - 2.5, y + 2.5), "#6E1822"))
            for x in range(84 + (i % 2) * 14, 330, 28):
                if on_badge(y + 15)[0] + 12 < x < on_badge(y + 15)[1] - 12:
                    out.append(fill(circle(x, y + 15, 3.5), "#F2C14E"))
        out.append(rim(pts))
        out.append(ink(path("M170,258 L200,300 L230,258 Z"), "#2E3145", 5))
        return out

    def face_base(self):
        return [line("M158,244 Q168,250 176,246", 4, self.skin_dark)]

    def front(self):
        out = []
        # neck guard, helmet bowl, side flaps and the golden crescent
        lames = []
        lames.append(ink(path("M110,150 L98,262 L128,262 L136,176 Z"), "#2E3145"))
        lames.append(ink(path("M290,150 L302,262 L272,262 L264,176 Z"), "#2E3145"))
        for y in (196, 226):
            lames.append(line("M%s,%s L%s,%s" % (f(104), f(y), f(130), f(y + 4)), 4, "#E2B73C"))
            lames.append(line("M%s,%s L%s,%s" % (f(296), f(y), f(270), f(y + 4)), 4, "#E2B73C"))
        out += lames
        bowl = "M114,142 C114,88 152,60 200,60 C248,60 286,88 286,142 Z"
        out.append(ink(path(bowl), "#2E3145"))
        for x in (160, 200, 240):
            out.append(line("M%s,68 Q%s,104 %s,132" % (f(x), f(x + (x - 200) * 0.15), f(x + (x - 200) * 0.2)), 4, "#474B66"))
        out.append(ink(rrect(104, 128, 192, 22, 10), "#474B66", 5))
        out.append(ink(path("M98,136 L72,104 L84,160 L124,152 Z"), "#2E3145", 5))
        out.append(ink(path("M302,136 L328,104 L316,160 L276,152 Z"), "#2E3145", 5))
        moon = "M126,20 C140,80 260,80 274,20 C256,60 144,60 126,20 Z"
        out.append(ink(path(moon), "#FFC83A", 5))
        out.append(ink(circle(200, 110, 14), "#FFC83A", 5))
        out.append(fill(circle(200, 110, 5), "#E2413E"))
        # stern moustache
        d = "M200,212 C188,208 170,212 156,230 C172,224 188,222 200,220 C212,222 228,224 244,230 C230,212 212,208 200,212 Z"
        out.append(ink(path(d), "#1E1E28", 4))
        return out


class Ninja(Look):
    CLOTH = "#2C3050"

    def __init__(self):
        super().__init__(skin="#EDBB93", skin_dark="#CE9468", badge="#D8DCE8", hide_mouth=True,
                         ears=False, nose=False, cheek=None, brow=(INK, 8))
        self.head = ellipse(200, 172, 86, 92)
        self.head_fill = self.CLOTH
        self.eyes = [(172, 178), (228, 178)]

    def brow_at(self):
        return self.eyes

    def tear_at(self):
        return 244, 200

    def neck(self):
        return [ink(rrect(160, 220, 80, 80, 30), self.CLOTH)]

    def torso(self):
        pts = torso_points()
        out = shirt(self.CLOTH, pts)
        out.append(ink(path("M150,276 L200,330 L250,276"), "#383D63"))
        out.append(line("M150,276 Q176,300 200,330", 4, "#4A5080"))
        return out

    def mask_mouth(self, mood):
        if mood == "usual":
            return [line("M186,230 Q200,236 214,230", 5, "#4A5080")]
        if mood == "happy":
            return [line("M180,226 Q200,244 220,226", 6, "#4A5080")]
        return [line("M186,236 Q200,226 214,236", 5, "#4A5080")]

    def face_base(self):
        out = []
        # the eye window shows skin; everything else is cloth
        out.append(ink(rrect(130, 146, 140, 56, 26), self.skin))
        out.append(line("M126,214 Q200,222 274,214", 4, "#4A5080"))
        return out

    def front(self):
        out = []
        out.append(ink(path("M116,134 C150,120 250,120 284,134 L284,150 C250,138 150,138 116,150 Z"), "#E2413E", 5))
        out.append(ink(path("M282,138 L330,120 L316,150 Z"), "#E2413E", 5))
        out.append(ink(path("M284,146 L326,166 L300,176 Z"), "#C9302F", 5))
        out.append(ink(rrect(186, 128, 28, 16, 4), "#D5DCEA", 4))
        return out

    def expression_eyes(self):
        return self.eyes


OPPONENTS = [("grandpa", Grandpa), ("lady", Lady), ("chef", Chef), ("afro", Afro), ("pirate", Pirate),
             ("cowboy", Cowboy), ("geek", Geek), ("stripes", Stripes), ("shades", Shades), ("king", King),
             ("shogun", Shogun), ("ninja", Ninja)]

MOOD_WORD = {"usual": "usual face", "happy": "happy face (the player missed)", "sad": "sad face (the player scored)"}


def make_opponents():
    for name, cls in OPPONENTS:
        look = cls()
        for mood in ("usual", "happy", "sad"):
            write("opponent_%s_%s" % (name, mood), 400, 400, "\n".join(face(look, mood)),
                  "%s, %s" % (name.capitalize(), MOOD_WORD[mood]))


# ---------------------------------------------------------------- background tile

def silhouette(kind, colour, cx, cy, scale, angle=0):
    shapes, _ = hand_parts(kind, 378)
    t = "translate(%s %s) rotate(%s) scale(%s) translate(-200 %s)" % (
        f(cx), f(cy), f(angle), fs(scale), f(-HAND_CENTRE_Y[kind]))
    return group(['<g fill="%s">' % colour] + ["  " + s.svg("") for s in shapes] + ["</g>"], t)


def make_background():
    tile = 256
    d, e = tile / 3.0, tile / 2.0
    body = [fill(rrect(0, 0, tile, tile, 0), STAR_BLUE)]
    kinds = ("rock", "paper", "scissors")
    for k in range(-6, 7):
        for n in range(-6, 7):
            x = (k * d + n * e) / 2.0
            y = (n * e - k * d) / 2.0
            if not (-0.01 <= x < tile - 0.01 and -0.01 <= y < tile - 0.01):
                continue
            kind = kinds[k % 3]
            scale = {"rock": 0.165, "paper": 0.145, "scissors": 0.15}[kind]
            for ox in (-tile, 0, tile):
                for oy in (-tile, 0, tile):
                    px, py = x + ox, y + oy
                    if -40 < px < tile + 40 and -40 < py < tile + 40:
                        body += silhouette(kind, PATTERN_BLUE, px, py, scale, -20)
    write("bg_pattern", tile, tile, "\n".join(body),
          "seamless background tile: rows of rock, paper and scissors marks a shade deeper than the page blue")
    body = [fill(rrect(0, 0, tile, tile, 0), STAR_BLUE)]
    for i in range(-2, 3):
        o = i * tile / 2.0
        body.append(fill(poly([(o, 0), (o + 48, 0), (o + 48 + tile, tile), (o + tile, tile)]), PATTERN_BLUE))
    write("bg_stripes", tile, tile, "\n".join(body), "seamless background tile: wide diagonal stripes a shade deeper than the page blue")


# ---------------------------------------------------------------- lettering (title and studio mark)
# Letters are centre lines drawn with a thick round pen, so the logo speaks
# the same soft, rounded shapes as the game's typeface.

GLYPHS = {
    "J": (52, "M52,0 L52,60 Q52,100 20,100 Q2,100 -4,86"),
    "A": (64, "M0,100 L0,40 Q0,0 32,0 Q64,0 64,40 L64,100 M0,62 L64,62"),
    "N": (62, "M0,100 L0,0 L62,100 L62,0"),
    "K": (60, "M0,0 L0,100 M58,0 L4,56 M24,38 L62,100"),
    "E": (56, "M56,0 L0,0 L0,100 L56,100 M0,50 L46,50"),
    "B": (60, "M0,50 L32,50 Q60,50 60,75 Q60,100 32,100 L0,100 L0,0 L28,0 Q54,0 54,25 Q54,50 28,50"),
    "T": (64, "M0,0 L64,0 M32,0 L32,100"),
    "P": (58, "M0,100 L0,0 L30,0 Q58,0 58,28 Q58,56 30,56 L0,56"),
    "L": (50, "M0,0 L0,100 L50,100"),
    "W": (84, "M0,0 L18,100 L42,26 L66,100 L84,0"),
    "H": (60, "M0,0 L0,100 M60,0 L60,100 M0,50 L60,50"),
    "R": (58, "M0,100 L0,0 L30,0 Q58,0 58,28 Q58,56 30,56 L0,56 M30,56 L58,100"),
    "D": (62, "M0,0 L0,100 L22,100 Q62,100 62,50 Q62,0 22,0 Z"),
    "S": (56, "M54,16 Q46,0 28,0 Q2,0 2,26 Q2,48 28,50 Q56,52 56,76 Q56,100 28,100 Q6,100 0,84"),
    "U": (60, "M0,0 L0,62 Q0,100 30,100 Q60,100 60,62 L60,0"),
    "I": (2, "M1,0 L1,100"),
    "O": (66, "M33,0 Q0,0 0,50 Q0,100 33,100 Q66,100 66,50 Q66,0 33,0 Z"),
    " ": (30, ""),
}


def word(text, x, y, size, gap=34):
    """Centre lines of a word, cap height `size`, left edge x, top y. Returns (paths, width)."""
    s = size / 100.0
    out, cx = [], 0.0
    for ch in text:
        w, d = GLYPHS[ch]
        if d:
            out.append((d, "translate(%s %s) scale(%s)" % (f(x + cx * s), f(y), fs(s))))
        cx += w + gap
    return out, (cx - gap) * s


def word_width(text, size, gap=34):
    return word(text, 0, 0, size, gap)[1]


def pen(paths, colour, width_units, extra=""):
    out = []
    for d, t in paths:
        out.append('<path d="%s" transform="%s" fill="none" stroke="%s" stroke-width="%s" '
                   'stroke-linecap="round" stroke-linejoin="round"%s/>' % (d, t, colour, f(width_units), extra))
    return out


def lettering(text, cx, top, size, face, line, shadow, pen_w=24, line_w=12, drop=9, gap=34):
    w = word_width(text, size, gap)
    paths, _ = word(text, cx - w / 2, top, size, gap)
    s = size / 100.0
    shadow_paths, _ = word(text, cx - w / 2, top + drop, size, gap)
    out = pen(shadow_paths, WHITE, pen_w + 2 * line_w + 2 * 5 / s)
    out += pen(shadow_paths, shadow, pen_w + 2 * line_w)
    out += pen(paths, line, pen_w + 2 * line_w)
    out += pen(paths, face, pen_w)
    return out


def make_title():
    W, H = 1200, 600
    body = []
    # the two hands meet under the words: a red fist and a blue scissors hand
    body += lettering("JAN KEN", W / 2, 64, 136, WHITE, NAVY, "#1B2A52", pen_w=23, line_w=9, drop=10, gap=40)
    body += lettering("BEAT", W / 2, 300, 200, WHITE, RED[1], "#6E1B25", pen_w=24, line_w=8, drop=9, gap=40)
    # a red fist and a blue scissors hand lean in on the big word
    body += group(hand("rock", RED, line_w=8, border_w=12, wrist_end=384),
                  "translate(150 470) rotate(28) scale(0.62) translate(-200 -240)")
    body += group(hand("scissors", BLUE, line_w=8, border_w=12, wrist_end=384),
                  "translate(1050 450) rotate(-28) scale(0.62) translate(-200 -220)")
    # three beat marks each side of the first line
    for side in (-1, 1):
        cx = W / 2 + side * 505
        for (dx, dy, l) in [(0, -52, 26), (18 * side, 0, 34), (0, 52, 26)]:
            a = math.atan2(dy, 60 * side)
            x1, y1 = cx + dx + math.cos(a) * 8, 150 + dy + math.sin(a) * 8
            x2, y2 = x1 + math.cos(a) * l, y1 + math.sin(a) * l
            body.append(stroke("M%s,%s L%s,%s" % (f(x1), f(y1), f(x2), f(y2)), WHITE, 30))
            body.append(stroke("M%s,%s L%s,%s" % (f(x1), f(y1), f(x2), f(y2)), GOLD[0], 16))
    write("title", W, H, "\n".join(body),
          "game title logo: JAN KEN BEAT in white rounded letters, with a red fist and a blue scissors hand")


def make_studio_logo():
    """Three Hands Studio: rock, paper and scissors side by side over the studio's name,
    written out, on a white round badge."""
    body = [fill(circle(200, 206, 176), "#36549A"), fill(circle(200, 200, 176), WHITE)]
    body.append(circle(200, 200, 150).svg('fill="none" stroke="%s" stroke-width="10"' % BUTTON_LIP))
    # the mark: the three hands of the game, the middle one raised a little
    for kind, colours, cx, cy in (("rock", RED, 128, 122), ("paper", GOLD, 200, 106),
                                  ("scissors", BLUE, 272, 122)):
        body += hand_icon(kind, colours, cx, cy, 0.22)
    for text, top, size, pen_w in (("THREE", 168, 44, 20), ("HANDS", 226, 44, 20),
                                   ("STUDIO", 292, 24, 16)):
        w = word_width(text, size, 30)
        paths, _ = word(text, 200 - w / 2, top, size, 30)
        body += pen(paths, STAR_BLUE if size > 30 else NAVY, pen_w)
    write("studio_logo", 400, 400, "\n".join(body),
          "studio mark: a red fist, a gold palm and a blue scissors hand over THREE HANDS STUDIO, "
          "in blue on a white round badge")


def make_window_icon():
    """The window's icon: a red fist and a blue two-finger hand, leaning together, on a
    rounded tile of the page blue."""
    body = [fill(rrect(8, 14, 240, 240, 60), NAVY), fill(rrect(8, 8, 240, 240, 60), STAR_BLUE)]
    for kind, colours, cx, lean in (("rock", RED, 82, -14), ("scissors", BLUE, 172, 12)):
        shape = hand(kind, colours, line_w=10, border_w=16, wrist_end=378)
        body += group(shape, "translate(%s 132) rotate(%s) scale(0.4) translate(-200 -%s)"
                      % (f(cx), f(lean), f(HAND_CENTRE_Y[kind])))
    write("app_icon", 256, 256, "\n".join(body),
          "the window icon: a red fist and a blue two-finger hand on a rounded blue tile")


def write_readme():
    lines = ["# Pictures", "",
             "Every picture of the game, drawn as SVG for a portrait 1080 x 1920 canvas. "
             "`scripts/make-art.py` writes them all (run `python3 scripts/make-art.py`); "
             "edit the script, not the SVGs. They use only what SDL2_image's SVG reader draws: plain "
             "shapes, paths, groups, transforms and solid colours, no text. The opponent's red hands point "
             "down (the same drawings turned half a turn), the player's blue hands point up; both sets are "
             "400 x 400 with the wrist running off the picture's edge, so they can slide in from the screen's "
             "edge; the two deco_ hands are whole, wrist and all, for the menus' corners. "
             "Pictures meant to be tinted by the game (bar, blocker, the sound icons) are white. "
             "Load them at the size they are shown (IMG_LoadSizedSVG_RW) so that they stay sharp; "
             "button_round and panel stretch through their straight middles.", "",
             "Licence: drawn for this game by the studio; CC0-1.0 / public domain dedication by the studio "
             "(see LICENSE.txt).", "",
             "| file | size (viewBox) | what it shows |", "|---|---|---|"]
    for name, w, h, title in sorted(WRITTEN):
        lines.append("| %s.svg | %s x %s | %s |" % (name, f(w), f(h), title))
    lines.append("| scripts/make-art.py | | the script that draws all of the above |")
    with open(os.path.join(OUT, "README.md"), "w") as fh:
        fh.write("\n".join(lines) + "\n")


def main():
    make_hands()
    make_hand_extras()
    make_buttons()
    make_marks()
    make_sound_icons()
    make_opponents()
    make_background()
    make_title()
    make_studio_logo()
    make_window_icon()
    write_readme()
    for name, w, h, title in WRITTEN:
        print("%-28s %4s x %-4s %s" % (name + ".svg", f(w), f(h), title))


if __name__ == "__main__":
    main()
