"""Figures of the page in Debian's headless Chromium (software WebGL): its download size compressed,
the time from opening it to the main menu's first frame, the frames per second of the menu and of
mission 1 as played by touch, and then the same mission on a phone: a page of half the test
window's size at pixel ratio 3 (a 1920x864 canvas) with the page's CPU slowed 4 times, where AUTO
quality picks the render scale.
Usage: tools/web/bench.py [BUILD_WEB_DIR [PHONE_SCREENSHOT.png]]  (default build/web)"""
import gzip
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webdriver  # noqa: E402


def rate(browser, seconds):
    f0, t0 = browser.run("return [Module.mechformFrames, performance.now()]")
    time.sleep(seconds)
    f1, t1 = browser.run("return [Module.mechformFrames, performance.now()]")
    return (f1 - f0) / (t1 - t0) * 1000


def into_mission(browser, scale=1.0):
    """Menus to mission 1 and into play, by touch at the 1280x720 layout's points times `scale`."""
    at = lambda p: (round(p[0] * scale), round(p[1] * scale))
    # A click first: the first touch would take the page fullscreen, and the points with it.
    browser.tap(at(webdriver.PLAY), "mouse")
    time.sleep(2.5)
    for point in webdriver.TO_MISSION:
        browser.tap(at(point), "touch")
        time.sleep(2.5)
    time.sleep(4)
    for point in webdriver.INTO_PLAY:
        browser.tap(at(point), "touch")
        time.sleep(3)


def phone(server):
    """AUTO quality on a phone: where the render scale settles, and the frame rate there."""
    browser = webdriver.Browser()
    try:
        # Half the test window's page in each direction (1280x577: about a phone's 19.5:9), so the
        # menus' points scale by one factor, at pixel ratio 3.
        browser.open("about:blank")
        width, height = browser.run("return [window.innerWidth, window.innerHeight]")
        browser.cdp("Emulation.setDeviceMetricsOverride", width=width // 2, height=height // 2, deviceScaleFactor=3,
                    mobile=True)
        browser.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        browser.cdp("Emulation.setCPUThrottlingRate", rate=4)
        browser.open(server.url("mechform.html"))
        browser.wait_for("return (Module.mechformFrames || 0) > 30", 300, "the main menu on a phone")
        canvas = browser.run("var c = document.getElementById('canvas'); return [c.width, c.height]")
        coarse = browser.run("return window.matchMedia('(pointer: coarse)').matches")
        print(f"phone: a {width // 2}x{height // 2} page at ratio 3 ({canvas[0]}x{canvas[1]} canvas), CPU 4x slower; "
              f"a touch screen as the main pointer: {coarse} (AUTO then holds 30 fps, not 55)")
        into_mission(browser, 0.5)
        scales = []
        for _ in range(30):
            time.sleep(2)
            scales.append(browser.run("return Module.mechformScale"))
        print("phone: render scale every 2 s:", " ".join(f"{s:g}" for s in scales))
        print(f"phone: mission 1 settles at scale {scales[-1]:g}, {rate(browser, 10):.1f} fps")
        if len(sys.argv) > 2:
            browser.screenshot(sys.argv[2])
    finally:
        browser.close()


def main():
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/web")
    total = packed = 0
    for name in ("mechform.html", "mechform.js", "mechform.wasm", "mechform.data"):
        raw = open(os.path.join(web, name), "rb").read()
        size = len(gzip.compress(raw, 9))
        total, packed = total + len(raw), packed + size
        print(f"{name:15} {len(raw) / 1e6:7.2f} MB, gzip -9 {size / 1e6:6.2f} MB")
    print(f"{'download':15} {total / 1e6:7.2f} MB, gzip -9 {packed / 1e6:6.2f} MB")
    server = webdriver.Server(web)
    try:
        desktop(server)
        phone(server)
    finally:
        server.close()


def desktop(server):
    browser = webdriver.Browser()
    try:
        browser.open(server.url("mechform.html"))
        deadline = time.time() + 180
        while time.time() < deadline:
            frames, now = browser.run("return [Module.mechformFrames || 0, performance.now()]")
            if frames >= 1:
                break
            time.sleep(0.02)
        print(f"main menu's first frame {now:.0f} ms after the page was opened")
        time.sleep(2)
        print(f"main menu {rate(browser, 5):.1f} fps")
        into_mission(browser)
        print(f"mission 1 {rate(browser, 10):.1f} fps, render scale {browser.run('return Module.mechformScale'):g}")
    finally:
        browser.close()


if __name__ == "__main__":
    main()
