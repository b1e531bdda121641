"""The game's page in Debian's headless Chromium: the main menu draws with its labels, a mouse click
on Play unlocks the sound, touches through the menus start mission 1, and what the game stored
survives a reload (IndexedDB); on a phone-sized page at pixel ratio 2 the canvas follows. Usage: browser_test.py BUILD_WEB_DIR"""
import os
import struct
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import webdriver  # noqa: E402

USER_DIR = "/home/web_user/.local/share/mechform"
PLAY = webdriver.PLAY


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

        # Every sound the page starts, as [sample rate, seconds]: the recorded narration is the
        # only sound decoded at Opus's 24 kHz (the game's own sounds are made at 22.05 kHz).
        browser.before_load("""
          window.mechformPlayed = [];
          var start = AudioBufferSourceNode.prototype.start;
          AudioBufferSourceNode.prototype.start = function () {
            if (this.buffer) window.mechformPlayed.push([this.buffer.sampleRate, this.buffer.duration]);
            return start.apply(this, arguments);
          };""")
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

        # What the menus stored (the chosen time of day, the level) is in IndexedDB and reads back.
        written = stored()
        check("daynight" in written and "selectedlevel" in written, "the menus' choices are not in the store")
        check(browser.run("return Module.mechformFlushed || 0") > 0, "nothing was written back to IndexedDB")
        time.sleep(1)
        browser.open(server.url("mechform.html"))
        browser.wait_for("return (Module.mechformFrames || 0) > 5", 180, "the page after a reload")
        again = stored()
        check("daynight" in again and "selectedlevel" in again, "after a reload the store has lost the menus' choices")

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
