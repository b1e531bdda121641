# Thin wrapper over CMake presets. `make play` and `make test` work on a fresh Debian 12 machine.
JOBS ?= $(shell nproc)

# Every Debian package the project builds, tests or runs with.
PACKAGES := cmake ninja-build g++ clang pkg-config \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libsqlite3-dev libbullet-dev libyaml-dev \
  libsdl2-dev libopenal-dev libepoxy-dev libfreetype-dev fonts-dejavu-core fonts-bebas-neue fonts-materialdesignicons-webfont libpng-dev libimgui-dev \
  libespeak-ng-dev libopus-dev opus-tools xvfb xauth libgl1-mesa-dri python3-yaml

# The browser build's own tools; the desktop targets never need them.
WEB_PACKAGES := emscripten dpkg-dev tcl python3 chromium chromium-driver brotli opus-tools

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps build play test bench asan debug clean web-deps web web-serve install-packages

deps:
	@$(MAKE) --no-print-directory install-packages LIST="$(PACKAGES)"

web-deps:
	@$(MAKE) --no-print-directory install-packages LIST="$(WEB_PACKAGES)"

install-packages:
	@missing=$$(for p in $(LIST); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build:
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

debug:
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

play: deps build
	./build/release/mechform $(ARGS)

test: deps build
	ctest --preset release -j $(JOBS)

bench: deps build
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b" $(BENCH_ARGS) || exit 1; done

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The game as a page: build/web/mechform.html with its .js, .wasm and packed data (with the
# narration recorded by the desktop build). The libraries are built once into ~/.cache/mechform-web
# by tools/web/build-deps.sh.
web: deps web-deps
	tools/web/build-deps.sh
	# The narration, spoken by the desktop build's synthesiser and coded for the page.
	tools/web/narration.sh build/web-narration
	# Fresh: the cache's library prefixes may have moved since the last configure.
	cmake --preset web --fresh
	cmake --build --preset web -j $(JOBS)

WEB_PORT ?= 8080
web-serve:
	@test -f build/web/mechform.html || { echo "no build/web/mechform.html: run make web first"; exit 1; }
	@echo "open http://127.0.0.1:$(WEB_PORT)/mechform.html"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web

clean:
	rm -rf build
