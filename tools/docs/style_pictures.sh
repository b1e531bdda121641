#!/bin/sh
# Refreshes the pictures of docs/style.md from the screenshot tests: builds and runs them (under
# Xvfb with Mesa's software renderer), then copies what they drew. Run from the project's root.
set -e
cmake --build --preset release --target screenshot_tests
ctest --preset release -R '^screenshots\.'
cp build/release/tests/ui/screens/*.png docs/style/
