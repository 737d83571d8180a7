#!/usr/bin/env python3
"""The night plan as a person sees it: nocta plan's page opened in headless
Chromium from a file, and its SVG picture.

  plan_in_browser.py NOCTA DATA WORK

NOCTA is the program, DATA the bundled data directory, WORK a directory of
the build tree for the pages and screenshots (kept there for review).

Checked: every row of the page is a row of `nocta minima --format json` for
the same options and none is missing; the page and the picture are
well-formed XML (xmllint); in the browser there are no console messages,
the eclipse bars are as many as the minima with a duration, RZ Cas's bar
spans the part of the chart its start and end give (measured from the
laid-out page), the screenshot has the window's size and the colours of
the dark sky and of the bar where they should be; with its script kept
from running the chart and the table still show; the night-vision button turns the page red
on black and the next visit remembers it.  `--format png` draws the SVG
picture at its size with RZ Cas's bar where the SVG puts it.  `nocta chart
night|year --format svg` writes the PNG pages' pictures with the site in their names, well
formed, drawn in the browser on the menu's black with its colours.

Exits 77 (skipped) when chromium or xmllint is missing.
"""
import datetime
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

CHROMIUM = "/usr/bin/chromium"
WIDTH, HEIGHT = 1200, 1600


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(cmd, **kw):
    done = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if done.returncode != 0:
        fail("%s: status %d\n%s" % (" ".join(cmd), done.returncode, done.stderr))
    return done


def chromium(profile, url, *args):
    size = [a for a in args if a.startswith("--window-size=")] or ["--window-size=%d,%d" % (WIDTH, HEIGHT)]
    args = [a for a in args if not a.startswith("--window-size=")]
    cmd = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
           "--enable-logging=stderr", "--v=0", "--hide-scrollbars"] + size
    if os.geteuid() == 0:
        cmd.append("--no-sandbox")
    done = subprocess.run(cmd + list(args) + [url], capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        fail("chromium: status %d\n%s" % (done.returncode, done.stderr))
    console = [line for line in done.stderr.splitlines() if ":CONSOLE" in line]
    return done.stdout, console


def png_pixels(path):
    """Width, height and a function (x, y) -> (r, g, b) of an 8-bit RGB(A) PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is no PNG")
    at, idat, width = 8, b"", 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                fail("unexpected PNG kind %d/%d" % (depth, colour))
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, lambda x, y: tuple(rows[y][x * channels:x * channels + 3])


def near(colour, hex_colour, tolerance=24):
    want = tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return all(abs(a - b) <= tolerance for a, b in zip(colour, want))


# A script put at the end of a copy of the page: it measures what the
# browser laid out and writes it into the DOM, which --dump-dom shows.
MEASURE = """<script>
(function(){var r=document.documentElement,out={initial:r.getAttribute('data-theme')};
var svg=document.querySelector('svg.chart'),box=svg.getBoundingClientRect(),vb=svg.viewBox.baseVal;
out.scale=box.width/vb.width;out.left=box.left;out.top=box.top;
out.bars=[].map.call(document.querySelectorAll('rect.eclipse'),function(e){var b=e.getBoundingClientRect();
var g=e.closest('g.minimum');return {id:g.id,left:b.left,right:b.right,top:b.top,bottom:b.bottom};});
var button=document.getElementById('theme');out.buttonShown=!button.hidden;
if(out.initial!=='night'){button.click();}
out.after=r.getAttribute('data-theme');out.background=getComputedStyle(document.body).backgroundColor;
out.ink=getComputedStyle(document.querySelector('h1')).color;
document.body.setAttribute('data-measured',JSON.stringify(out));})();
</script>"""


def page_rows(html):
    rows = []
    for tr in re.findall(r"<tr id=\"[^\"]+\"[^>]*>", html):
        rows.append({k: v for k, v in re.findall(r"data-([a-z_]+)=\"([^\"]*)\"", tr)})
    return rows


def same_rows(page, listed):
    """The page's rows (texts) hold the list's values: the same keys, the
    same strings, the same numbers."""
    if len(page) != len(listed):
        return False
    for got, want in zip(page, listed):
        want = {k: v for k, v in want.items() if v is not None}
        if set(got) != set(want):
            return False
        for k, v in want.items():
            if isinstance(v, str) and got[k] != v:
                return False
            if not isinstance(v, str) and float(got[k]) != v:
                return False
    return True


def main():
    nocta, data, work = sys.argv[1:4]
    if not os.path.exists(CHROMIUM) or not shutil.which("xmllint"):
        print("SKIP: headless Chromium (%s) and xmllint are needed: scripts/setup test installs them" % CHROMIUM)
        sys.exit(77)
    if os.path.exists(work):
        shutil.rmtree(work)
    os.makedirs(work)
    data_dir = os.path.join(work, "data")
    shutil.copytree(data, data_dir)
    env = dict(os.environ, NOCTA_DATA=data_dir)

    # Rows: the page's against the list's, for a night and for a range with
    # the partial rule (hatched parts, nights with no row of a star).
    cases = [
        ("night", ["2027-01-12"], ["--from", "2027-01-12"]),
        # A darker night than the tables': the planner's, not the page's own.
        ("astronomical", ["2027-01-12", "--sun-altitude", "-18"], ["--from", "2027-01-12", "--sun-altitude", "-18"]),
        ("range", ["--from", "2027-03-26", "--to", "2027-03-29", "--rule", "partial", "--min-fraction", "0.3"],
         ["--from", "2027-03-26", "--to", "2027-03-29", "--rule", "partial", "--min-fraction", "0.3"]),
        ("stars", ["RZ Cas", "bet Per", "--from", "2027-01-01", "--to", "2027-01-31", "--lat", "40", "--lon",
                   "-105.27", "--tz", "America/Denver"],
         ["RZ Cas", "bet Per", "--from", "2027-01-01", "--to", "2027-01-31", "--lat", "40", "--lon", "-105.27",
          "--tz", "America/Denver"]),
    ]
    pages = {}
    for name, plan_args, minima_args in cases:
        html_path = os.path.join(work, name + ".html")
        run([nocta, "plan"] + plan_args + ["--tz", "Europe/Bratislava"] * ("--tz" not in plan_args) +
            ["--out", html_path], env=env)
        listed = run([nocta, "minima"] + minima_args + ["--tz", "Europe/Bratislava"] * ("--tz" not in minima_args) +
                     ["--format", "json"], env=env).stdout
        html = open(html_path, encoding="utf-8").read()
        got, want = page_rows(html), json.loads(listed)
        if not want:
            fail(name + ": the list is empty, the case shows nothing")
        if not same_rows(got, want):
            fail("%s: the page's %d rows are not the list's %d:\n%s\n%s" % (name, len(got), len(want), got[:3],
                                                                          want[:3]))
        run(["xmllint", "--noout", html_path])
        pages[name] = (html_path, html, json.loads(listed))
        print("%s: %d rows, each the list's" % (name, len(got)))

    svg_path = os.path.join(work, "night.svg")
    run([nocta, "plan", "2027-01-12", "--tz", "Europe/Bratislava", "--format", "svg", "--out", svg_path], env=env)
    run(["xmllint", "--noout", svg_path])
    if open(svg_path, encoding="utf-8").read().count('class="eclipse"') != \
            sum(1 for m in pages["night"][2] if m["utc_start"]):
        fail("night.svg: not one eclipse bar per minimum with a duration")

    # The PNG picture: the SVG drawn 1.5 pixels a unit, RZ Cas's bar where
    # the SVG puts it (its row's and the night's offsets added).
    png_path = os.path.join(work, "night-picture.png")
    run([nocta, "plan", "2027-01-12", "--tz", "Europe/Bratislava", "--format", "png", "--out", png_path], env=env)
    svg = open(svg_path, encoding="utf-8").read()
    size = re.search(r"width=\"(\d+)\" height=\"(\d+)\"", svg)
    width, height, pixel = png_pixels(png_path)
    if (width, height) != (round(int(size.group(1)) * 1.5), round(int(size.group(2)) * 1.5)):
        fail("the PNG is %dx%d for an SVG of %sx%s" % (width, height, size.group(1), size.group(2)))
    night_top = float(re.search(r"<g transform=\"translate\(0 ([\d.]+)\)\">", svg).group(1))
    rz_index = [x["star"] for x in pages["night"][2]].index("RZ Cas") + 1
    row = re.search(r"id=\"n1-r%d-c\" transform=\"translate\(0 ([\d.]+)\)\"(.*?)</g>" % rz_index, svg, re.S)
    rect = re.search(r"<rect class=\"eclipse\" x=\"([\d.]+)\" y=\"([\d.]+)\" width=\"([\d.]+)\"", row.group(2))
    px = (float(rect.group(1)) + float(rect.group(3)) / 4) * 1.5
    py = (night_top + float(row.group(1)) + float(rect.group(2)) + 6) * 1.5
    if not near(pixel(int(px), int(py)), "#b3261e") or not near(pixel(5, 5), "#ffffff"):
        fail("the PNG picture: RZ Cas's bar %s, the ground %s" % (pixel(int(px), int(py)), pixel(5, 5)))
    print("PNG picture %dx%d, RZ Cas's bar where the SVG puts it" % (width, height))

    # In the browser.
    html_path, html, minima = pages["night"]
    measured_path = os.path.join(work, "night-measured.html")
    with open(measured_path, "w", encoding="utf-8") as f:
        f.write(html.replace("</body>", MEASURE + "</body>"))
    profile = os.path.join(work, "profile")
    dom, console = chromium(profile, "file://" + html_path, "--dump-dom")
    if console:
        fail("console messages:\n" + "\n".join(console))
    if dom.count('class="eclipse"') != sum(1 for m in minima if m["utc_start"]) or \
            dom.count('<g class="minimum') != len(minima):
        fail("the browser's DOM does not hold one bar per eclipse and one mark per minimum")

    dom, console = chromium(profile, "file://" + measured_path, "--dump-dom")
    if console:
        fail("console messages of the measured page:\n" + "\n".join(console))
    found = re.search(r"data-measured=\"([^\"]*)\"", dom)
    if not found:
        fail("the measuring script wrote nothing")
    m = json.loads(found.group(1).replace("&quot;", '"'))
    if len(m["bars"]) != sum(1 for x in minima if x["utc_start"]):
        fail("%d bars laid out for %d eclipses" % (len(m["bars"]), sum(1 for x in minima if x["utc_start"])))

    # RZ Cas's primary of 2027-01-12: its bar from its start to its end, on
    # the axis from sunset to sunrise the page names (svg data attributes).
    axis = re.search(r"data-sunset=\"([^\"]+)\" data-sunrise=\"([^\"]+)\"", html)
    if not axis:
        fail("the chart does not name its axis")
    parse = lambda s: datetime.datetime.fromisoformat(s.replace("Z", "+00:00"))
    sunset, sunrise = parse(axis.group(1)), parse(axis.group(2))
    rz = [x for x in minima if x["star"] == "RZ Cas"]
    if len(rz) != 1:
        fail("RZ Cas is not once in the night")
    index = minima.index(rz[0]) + 1
    bar = [b for b in m["bars"] if b["id"] == "n1-r%d-c" % index]
    if not bar:
        fail("no bar of RZ Cas")
    bar = bar[0]
    left, right = 180, 985  # the plot's edges in the chart's units
    span = (sunrise - sunset).total_seconds()
    for edge, moment in (("left", rz[0]["utc_start"]), ("right", rz[0]["utc_end"])):
        fraction = (parse(moment) - sunset).total_seconds() / span
        want = m["left"] + (left + fraction * (right - left)) * m["scale"]
        if abs(bar[edge] - want) > 1.0:
            fail("RZ Cas's bar's %s edge at %.1f px, expected %.1f" % (edge, bar[edge], want))
    print("RZ Cas's bar from %.1f to %.1f px, as its start and end give" % (bar["left"], bar["right"]))

    # The night-vision theme: the button shown with scripts, red on black,
    # and the next visit with the same browser profile starts in it.
    if not m["buttonShown"] or m["after"] != "night" or m["background"] != "rgb(0, 0, 0)" or \
            not re.match(r"rgb\((\d+), 1[0-9], 1[0-9]\)", m["ink"]) or m["initial"] is not None:
        fail("the night-vision toggle: %s" % m)
    dom, _ = chromium(profile, "file://" + measured_path, "--dump-dom")
    again = json.loads(re.search(r"data-measured=\"([^\"]*)\"", dom).group(1).replace("&quot;", '"'))
    if again["initial"] != "night":
        fail("the night-vision theme is not remembered: %s" % again)

    # A screenshot for review, in a fresh profile (the light theme), and
    # colours sampled: the dark sky beside the bars, the bar of RZ Cas.
    shot = os.path.join(work, "night.png")
    chromium(os.path.join(work, "profile-shot"), "file://" + html_path, "--screenshot=" + shot)
    width, height, pixel = png_pixels(shot)
    if (width, height) != (WIDTH, HEIGHT):
        fail("screenshot %dx%d, the window is %dx%d" % (width, height, WIDTH, HEIGHT))
    x = int(bar["left"] + (bar["right"] - bar["left"]) / 4)  # clear of the tick in its middle
    y = int((bar["top"] + bar["bottom"]) / 2)
    if not near(pixel(x, y), "#b3261e"):
        fail("a quarter into RZ Cas's bar is %s, not the bar's red" % (pixel(x, y),))
    # Midnight zone time lies in the dark: 00:00 of the night on the axis.
    dark_x = int(m["left"] + (left + 0.5 * (right - left)) * m["scale"])
    if not near(pixel(dark_x, int(bar["bottom"] + 8)), "#8799c2", 40):
        fail("the sky at the middle of the night is %s, not the dark band" % (pixel(dark_x, int(bar["bottom"] + 8)),))
    # Thin lines over the sky, not areas: in the rows' part of the plot few
    # pixels are ink (a curve drawn filled would blacken a good part).
    top = int(bar["top"]) - 60
    samples = [(px, py) for px in range(int(m["left"] + 200 * m["scale"]), int(m["left"] + 980 * m["scale"]), 7)
               for py in range(top, HEIGHT - 10, 7)]
    ink = sum(1 for px, py in samples if near(pixel(px, py), "#111111", 40)) / len(samples)
    if ink > 0.03:
        fail("%.0f%% of the rows' plot is ink: a curve is drawn as an area" % (ink * 100))
    print("screenshot %s: %dx%d, bar and sky as drawn, %.1f%% ink" % (shot, width, height, ink * 100))

    # Without JavaScript: this Chromium's headless mode writes neither DOM
    # nor screenshot with scripts switched off, so a copy of the page forbids
    # them itself (a Content-Security-Policy of script-src 'none'), which
    # keeps the page's own script from running as a browser without
    # JavaScript would.  The DOM keeps the chart, the table and the hidden
    # button, and a screenshot tall enough for the table shows the bar and
    # a ruled line under the header and under every row.
    noscript_path = os.path.join(work, "night-noscript.html")
    with open(noscript_path, "w", encoding="utf-8") as f:
        f.write(html.replace("<head>", "<head>\n<meta http-equiv=\"Content-Security-Policy\" "
                                       "content=\"script-src 'none'\"/>", 1))
    dom, console = chromium(os.path.join(work, "profile-noscript"), "file://" + noscript_path, "--dump-dom")
    if not console or "<svg" not in dom or dom.count("<tr id=") != len(minima) or \
            not re.search(r"<button[^>]*hidden", dom):
        fail("without JavaScript the page lacks its chart or table, or shows the button")
    shot = os.path.join(work, "night-noscript.png")
    tall = 2400
    chromium(os.path.join(work, "profile-noscript"), "file://" + noscript_path, "--screenshot=" + shot,
             "--window-size=%d,%d" % (WIDTH, tall))
    width, height, pixel = png_pixels(shot)
    if height != tall or not near(pixel(x, y), "#b3261e"):
        fail("without JavaScript the bar is not drawn")
    svg_height = float(re.search(r"viewBox=\"0 0 1000 (\d+)\"", html).group(1))
    chart_bottom = int(m["top"] + svg_height * m["scale"])
    column = int(m["left"] + 3)  # in the cells' padding, clear of their text
    lines, previous = 0, False
    for row in range(chart_bottom + 2, height):
        ruled = near(pixel(column, row), "#8a8a8a", 30)
        lines += ruled and not previous
        previous = ruled
    if lines != len(minima) + 1:
        fail("without JavaScript %d ruled lines under the chart, the table has %d rows" % (lines, len(minima)))
    print("without JavaScript: chart and table shown (%d ruled lines)" % lines)

    # The menu's charts as vector pictures: the site and date in the names,
    # as many pages as the PNG pages, well-formed, and drawn in the browser
    # as the menu's page is (black, the Moon's yellow disc top right, a
    # the crescent of 2027-01-12 lit from x 959 to 969).
    charts = os.path.join(work, "charts")
    listed = run([nocta, "chart", "night", "2027-01-12", "--out", charts, "--format", "svg"], env=env).stdout.split()
    listed += run([nocta, "chart", "year", "2027", "--out", charts, "--format", "svg"], env=env).stdout.split()
    png = run([nocta, "chart", "night", "2027-01-12", "--out", os.path.join(work, "png")], env=env).stdout.split()
    png += run([nocta, "chart", "year", "2027", "--out", os.path.join(work, "png")], env=env).stdout.split()
    want = [os.path.join(charts, os.path.basename(p)[:-4] + "-conf-dat.svg") for p in png]
    if listed != want:
        fail("the vector charts are not the PNG pages' names with the site: %s" % listed)
    for path in listed:
        run(["xmllint", "--noout", path])
        if "at conf.dat (49.5000 N 20.0000 E)" not in open(path, encoding="utf-8").read():
            fail(path + ": the title does not name the site")
    shot = os.path.join(work, "night-chart.png")
    _, console = chromium(os.path.join(work, "profile-chart"), "file://" + listed[0], "--screenshot=" + shot,
                          "--window-size=1000,700")
    if console:
        fail("console messages of the night chart:\n" + "\n".join(console))
    width, height, pixel = png_pixels(shot)
    if (width, height) != (1000, 700) or pixel(500, 690) != (0, 0, 0) or not near(pixel(965, 52), "#ffff55"):
        fail("the night chart's picture: %dx%d, ground %s, the Moon's disc %s" % (width, height, pixel(500, 690),
                                                                                 pixel(965, 52)))
    print("charts: %d vector pages named after the site, as many as the PNG pages" % len(listed))

if __name__ == "__main__":
    main()
