#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The page's browser tests under ctest (tests/web/CMakeLists.txt).
#   web_test.sh setup BIN_DIR      builds the page into BIN_DIR/web with Debian's
#                                  emscripten and installs the pinned puppeteer-core
#                                  (package-lock.json) into BIN_DIR/web-node
#   web_test.sh MODE BIN_DIR ...   runs browser_test.js MODE on BIN_DIR/web
# Without emscripten, chromium, node or npm the tests are skipped (77), except
# in CI, where tools/install_deps.sh has installed them and they must run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
mode="$1"
bin="$2"
shift 2

missing=()
for tool in emcmake em++ node npm "${CHROMIUM:-chromium}"; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ -n "${CI:-}" ]; then
    echo "web tests: missing ${missing[*]} (tools/install_deps.sh installs them)" >&2
    exit 1
  fi
  echo "web tests skipped: missing ${missing[*]}"
  exit 77
fi
# Debian's emscripten runs its helpers with node, which must see Debian's modules.
export NODE_PATH="$bin/web-node/node_modules:${NODE_PATH:-/usr/share/nodejs}"
export CHROMIUM="$(command -v "${CHROMIUM:-chromium}")"

if [ "$mode" = setup ]; then
  emcmake cmake -S "$root/web" -B "$bin/web-build" -DCMAKE_BUILD_TYPE=Release -DKOVA_WEB_OUT="$bin/web" >/dev/null
  cmake --build "$bin/web-build" -j3
  mkdir -p "$bin/web-node"
  if ! cmp -s "$here/package-lock.json" "$bin/web-node/package-lock.json" || [ ! -d "$bin/web-node/node_modules" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$bin/web-node/"
    npm ci --prefix "$bin/web-node" --no-audit --no-fund --ignore-scripts
  fi
  exit 0
fi

exec node "$here/browser_test.js" "$mode" "$bin/web" "$@"
