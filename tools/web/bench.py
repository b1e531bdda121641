"""Figures of the page in Debian's headless Chromium (software WebGL): its download size compressed,
the time from opening it to the main menu's first frame, and the frames per second of the menu and
of mission 1 as played by touch. Usage: tools/web/bench.py [BUILD_WEB_DIR]  (default build/web)"""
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
        # A click first: the first touch would take the page fullscreen, and the points with it.
        browser.tap(webdriver.PLAY, "mouse")
        time.sleep(2.5)
        for point in webdriver.TO_MISSION:
            browser.tap(point, "touch")
            time.sleep(2.5)
        time.sleep(4)
        for point in webdriver.INTO_PLAY:
            browser.tap(point, "touch")
            time.sleep(3)
        print(f"mission 1 {rate(browser, 10):.1f} fps")
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    main()
