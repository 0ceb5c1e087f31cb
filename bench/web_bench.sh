#!/usr/bin/env bash
# The browser build's frame rate next to the desktop's, and the page's download size
# (bench/web_bench.mjs). Needs the page (./web) and the desktop build's render_bench.
#   bench/web_bench.sh [SECONDS]      (default: 10 s of frames in the browser)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/site/swarmbreak.wasm ] || { echo "web_bench: build the page first (./web)" >&2; exit 1; }
[ -x build/render_bench ] || ./scripts/build render_bench
[ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
exec node bench/web_bench.mjs build-web/site build/render_bench "${1:-10}"
