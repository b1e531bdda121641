"""The game's page in Debian's headless Chromium: the main menu draws with its labels, a mouse click
on Play unlocks the sound, touches through the menus start mission 1, whose story is spoken from the
recording packed with the data; another tab in front pauses the mission and its sound until the page
shows again; what the game stored survives a reload (IndexedDB), a purchase in the shop too; a
gamepad's A presses Play; on a phone-sized page at pixel ratio 2 the canvas follows.
Usage: browser_test.py BUILD_WEB_DIR DESKTOP_MECHFORM (the desktop build writes the store with cash)"""
import base64
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import webdriver  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
USER_DIR = "/home/web_user/.local/share/mechform"
PLAY = webdriver.PLAY
# The shop's next-item arrow, and the area of its Buy button (shown while the item is not owned).
NEXT_ITEM = (495, 497)
BUY = (310, 480, 410, 515)


def read_png(path):
    """8-bit RGB or RGBA, not interlaced: what Chromium writes. Returns (width, height, rows of RGB)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"unexpected PNG format {depth}/{colour}"
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return w, h, rows


def green_share(rows, box):
    """How much of a box (x0, y0, x1, y1) is the shop's green Buy button."""
    x0, y0, x1, y1 = box
    px = [rows[y][x] for y in range(y0, y1, 2) for x in range(x0, x1, 2)]
    return sum(1 for p in px if p[1] > p[0] + 40 and p[1] > p[2] + 10) / len(px)


def changed_share(a, b):
    same = sum(1 for ra, rb in zip(a, b) for pa, pb in zip(ra[::4], rb[::4]) if max(abs(x - y) for x, y in zip(pa, pb)) < 24)
    total = sum(len(r[::4]) for r in a)
    return 1 - same / total


class Failure(Exception):
    pass


def check(cond, what):
    if not cond:
        raise Failure(what)


def main():
    web = os.path.abspath(sys.argv[1])
    desktop = os.path.abspath(sys.argv[2])
    out = tempfile.mkdtemp(prefix="mechform-web-test-")
    server = webdriver.Server(web)
    browser = webdriver.Browser()
    failures = []
    try:
        def shot(name):
            path = os.path.join(out, name + ".png")
            browser.screenshot(path)
            return read_png(path)

        def tap(point, kind):
            browser.tap(point, kind)
            time.sleep(2.5)

        def stopped():
            return browser.run("var s = document.getElementById('status'); return s ? s.textContent : ''")

        def stored():
            # Every file of the player's folder, as the page's file system has it.
            return browser.run(f"""
              var out = '', fs = Module.FS, dir = '{USER_DIR}';
              try {{ fs.readdir(dir).forEach(function (n) {{
                if (n.indexOf('prefs') === 0) out += fs.readFile(dir + '/' + n, {{encoding: 'binary'}})
                  .reduce(function (s, b) {{ return s + (b >= 32 && b < 127 ? String.fromCharCode(b) : ' '); }}, '');
              }}); }} catch (e) {{}}
              return out;""")

        browser.before_load(open(os.path.join(HERE, "page_probes.js")).read())
        start = time.time()
        browser.open(server.url("mechform.html"))
        browser.wait_for("return (Module.mechformFrames || 0) > 30", 180, "the main menu")
        print(f"main menu after {time.time() - start:.1f} s")

        w, h, menu = shot("menu")
        canvas = browser.run("var c = document.getElementById('canvas');"
                             "return [c.width, c.height, c.clientWidth, c.clientHeight, window.devicePixelRatio]")
        check(abs(canvas[0] - round(canvas[2] * canvas[4])) <= 1 and abs(canvas[1] - round(canvas[3] * canvas[4])) <= 1,
              f"the canvas is {canvas[0]}x{canvas[1]} for a {canvas[2]}x{canvas[3]} page at ratio {canvas[4]}")
        colours = len({p for row in menu for p in row[::2]})
        check(colours > 300, f"the main menu has {colours} colours: a real picture has many")
        # The Play label: white letters on the orange button (without them, the font did not draw).
        label = [menu[y][x] for y in range(PLAY[1] - 8, PLAY[1] + 8) for x in range(PLAY[0] - 10, PLAY[0] + 50)]
        check(any(min(p) > 220 for p in label), "the Play button has no white label")
        check(any(p[0] > 180 and p[0] > p[2] + 60 for p in label), "the Play button is not orange")

        tap(PLAY, "mouse")
        # The browser holds sound back until a gesture; the first click lets it play.
        sound = browser.run("return window.mechformSoundStates()")
        check(sound and all(state == "running" for state in sound), f"after the first click the sound is {sound}")
        _, _, garage = shot("after-play")
        check(changed_share(menu, garage) > 0.3, "clicking Play did not change the screen")

        before = garage
        for point in webdriver.TO_MISSION:
            tap(point, "touch")
        time.sleep(4)
        _, _, mission = shot("mission")
        check(stopped() == "", f"the page stopped: {stopped()}")
        check(changed_share(before, mission) > 0.3, "touching through the menus did not start the mission")
        frames = browser.run("return Module.mechformFrames")
        time.sleep(2)
        check(browser.run("return Module.mechformFrames") > frames, "the mission does not run")
        # The story screen speaks its line from the recording packed with the data.
        played = browser.run("return window.mechformPlayed")
        check(any(rate == 24000 and seconds > 2 for rate, seconds in played),
              f"no recorded narration was played; the sounds started were {played}")
        missing = [line for line in browser.console() if "no recording of" in line]
        check(not missing, f"lines without a recording: {missing}")

        # Another tab in front: the mission's time stands still and its sound is suspended, and
        # both go on once the page is shown again.
        browser.hide_for(3)
        time.sleep(1)
        seen = browser.run("return window.mechformVisibility")
        check([v["state"] for v in seen] == ["hidden", "visible"], f"the page's visibility went {seen}")
        hidden, shown = seen[0], seen[-1]
        check(hidden["sound"] and all(s == "suspended" for s in hidden["sound"]), f"a hidden page's sound is {hidden['sound']}")
        check(shown["time"] - hidden["time"] < 0.05,
              f"{shown['time'] - hidden['time']:.2f} s of game time passed while the page was hidden")
        check(all(s == "running" for s in shown["sound"]), f"the page's sound is {shown['sound']} once shown again")
        t0 = browser.run("return Module.mechformTime")
        time.sleep(1.5)
        check(browser.run("return Module.mechformTime") > t0 + 0.5, "the mission's time did not go on after the page was shown")

        # What the menus stored (the chosen time of day, the level) is in IndexedDB and reads back.
        written = stored()
        check("daynight" in written and "selectedlevel" in written, "the menus' choices are not in the store")
        check(browser.run("return Module.mechformFlushed || 0") > 0, "nothing was written back to IndexedDB")
        time.sleep(1)
        browser.open(server.url("mechform.html"))
        browser.wait_for("return (Module.mechformFrames || 0) > 5", 180, "the page after a reload")
        again = stored()
        check("daynight" in again and "selectedlevel" in again, "after a reload the store has lost the menus' choices")

        # A purchase survives a reload. The player's store is first given cash: one written by the
        # desktop game's own prefs command, put in the page's folder and written back like any other.
        seed_dir = tempfile.mkdtemp(prefix="mechform-web-seed-")
        subprocess.run([desktop, "prefs", "set", "Cash", "int", "1000000", "--user-dir", seed_dir], check=True,
                       stdout=subprocess.DEVNULL)
        seed = base64.b64encode(open(os.path.join(seed_dir, "prefs.sqlite3"), "rb").read()).decode()
        flushed = browser.run("return Module.mechformFlushed || 0")
        browser.run(f"""var fs = Module.FS, dir = '{USER_DIR}';
          fs.readdir(dir).forEach(function (n) {{ if (n.indexOf('prefs') === 0) fs.unlink(dir + '/' + n); }});
          fs.writeFile(dir + '/prefs.sqlite3', Uint8Array.from(atob(arguments[0]), function (c) {{ return c.charCodeAt(0); }}));
          Module.mechformFlush();""", seed)
        browser.wait_for(f"return Module.mechformFlushed > {flushed}", 30, "the store with cash written back")
        browser.open(server.url("mechform.html"))
        browser.wait_for("return (Module.mechformFrames || 0) > 30", 180, "the page with cash")

        # The gamepad takes the keys' path: its A presses the focused button, Play.
        _, _, menu = shot("menu-again")
        browser.run("mechformPad.press(0, true)")
        time.sleep(0.3)
        browser.run("mechformPad.press(0, false)")
        time.sleep(2.5)
        _, _, garage = shot("gamepad-play")
        check(changed_share(menu, garage) > 0.3, "the gamepad's A did not press Play")

        tap(NEXT_ITEM, "mouse")
        _, _, offered = shot("shop-item")
        check(green_share(offered, BUY) > 0.3, "the shop's second item has no Buy button to begin with")
        flushed = browser.run("return Module.mechformFlushed")
        tap((360, 497), "mouse")
        _, _, bought = shot("bought")
        check(green_share(bought, BUY) < 0.05, "buying did not take the Buy button away")
        browser.wait_for(f"return Module.mechformFlushed > {flushed}", 30, "the purchase written back")
        browser.open(server.url("mechform.html"))
        browser.wait_for("return (Module.mechformFrames || 0) > 30", 180, "the page after the purchase")
        tap(PLAY, "mouse")
        tap(NEXT_ITEM, "mouse")
        _, _, owned = shot("owned-after-reload")
        check(green_share(owned, BUY) < 0.05, "after a reload the bought item is for sale again")

        # A phone's screen: the canvas follows the page's size and draws at its pixel ratio.
        browser.cdp("Emulation.setDeviceMetricsOverride", width=800, height=400, deviceScaleFactor=2, mobile=True)
        time.sleep(1)
        size = browser.run("var c = document.getElementById('canvas'); return [c.width, c.height]")
        check(size == [1600, 800], f"an 800x400 page at ratio 2 has a {size[0]}x{size[1]} canvas")
    except (Failure, TimeoutError, RuntimeError) as e:
        failures.append(str(e))
    finally:
        console = browser.console()
        browser.close()
        server.close()
    if failures:
        print("FAILED:", *failures, sep="\n")
        print("screenshots in", out)
        print("the page's console:", *console[-20:], sep="\n")
        return 1
    print("browser test passed; screenshots in", out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
