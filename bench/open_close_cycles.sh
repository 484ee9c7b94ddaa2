#!/usr/bin/env bash
# Heap and RSS of the real program over repeated File > Open, Calculate and Close cycles, driven
# through the GUI with xdotool on a private Xvfb. Usage: bench/open_close_cycles.sh BUILD N
# [EVERY=10] [CALC=menu|none] [PICK=location|list]. The heap in use (mallinfo2) is read through a
# small preloaded probe; the data file comes through the toolkit's file chooser as a user picks it.
set -u
BUILD=${1:?build folder}; N=${2:?cycles}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=$(cd "$BUILD/bin" && pwd)
W=$(mktemp -d)
trap 'rm -rf "$W"' EXIT
mkdir -p "$W"/home/config "$W"/home/data "$W"/home/cache "$W"/data
cp "$ROOT/examples/octahedron.kdx" "$W/data/"
# GTK_SETTINGS: lines for the toolkit's settings.ini (e.g. gtk-recent-files-enabled=0).
if [ -n "${GTK_SETTINGS:-}" ]; then
  mkdir -p "$W/home/config/gtk-3.0"
  printf '[Settings]\n%s\n' "$GTK_SETTINGS" > "$W/home/config/gtk-3.0/settings.ini"
fi
cat > "$W/probe.c" <<'PROBE'
#define _GNU_SOURCE
#include <malloc.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
static char req[512], out[512];
static void* loop(void* arg) {
    (void)arg;
    for (;;) {
        if (access(req, F_OK) == 0) {
            FILE* f = fopen(out, "w");
            if (f) { fprintf(f, "%zu\n", mallinfo2().uordblks); fclose(f); }
            unlink(req);
        }
        usleep(50000);
    }
    return NULL;
}
__attribute__((constructor)) static void start(void) {
    const char* base = getenv("HEAPPROBE");
    if (!base) return;
    snprintf(req, sizeof req, "%s.req", base);
    snprintf(out, sizeof out, "%s.out", base);
    unsetenv("HEAPPROBE");
    pthread_t t;
    pthread_create(&t, NULL, loop, NULL);
    pthread_detach(t);
}
PROBE
gcc -shared -fPIC -O2 -o "$W/probe.so" "$W/probe.c" -lpthread || exit 1

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 5>"$W/display" 2>/dev/null &
XPID=$!
for _ in $(seq 100); do [ -s "$W/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$W/display")
cd "$W/data"
env HEAPPROBE="$W/hp" LD_PRELOAD="$W/probe.so" HOME="$W/home" XDG_CONFIG_HOME="$W/home/config" \
  XDG_CACHE_HOME="$W/home/cache" XDG_DATA_HOME="$W/home/data" MESA_SHADER_CACHE_DISABLE=true NO_AT_BRIDGE=1 \
  GDK_BACKEND=x11 "$BIN/kaldex" >"$W/out.log" 2>&1 &
KP=$!
waitwin() {
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
}
gonewin() {
  for _ in $(seq 300); do [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return; sleep 0.1; done
  echo "still there: $1" >&2
}
rss() { awk '/VmRSS/{print $2}' "/proc/$KP/status"; }
heap() {
  touch "$W/hp.req"
  for _ in $(seq 100); do [ -e "$W/hp.req" ] || break; sleep 0.05; done
  cat "$W/hp.out"
}
[ -n "$(waitwin '^KALDEX Startup Window$')" ] || { echo "no start window"; cat "$W/out.log"; kill $KP $XPID; exit 1; }
sleep 1
echo "start heap $(heap) B rss $(rss) kB"
for c in $(seq "$N"); do
  start=$(waitwin '^KALDEX Startup Window$')
  xdotool windowfocus --sync "$start" key ctrl+o
  chooser=$(waitwin '^Open a KALDEX data file$')
  if [ "${PICK:-location}" = list ]; then
    sleep 0.5
    xdotool windowfocus --sync "$chooser" key Down
    sleep 0.3
  else
    xdotool windowfocus --sync "$chooser" key ctrl+l
    sleep 0.3
    xdotool type --delay 5 "$W/data/octahedron.kdx"
    sleep 0.3
  fi
  xdotool windowfocus --sync "$chooser" key Return
  gonewin '^Open a KALDEX data file$'
  window=$(waitwin '^KALDEX \[')
  [ -n "$window" ] || { echo "no graphics window at cycle $c"; break; }
  sleep 0.3
  if [ "${CALC:-menu}" = menu ]; then
    # File > Calculate: the seventh item below New.
    xdotool windowfocus --sync "$window" key alt+f
    sleep 0.3
    xdotool key --delay 60 Down Down Down Down Down Down Down Return
    sleep 0.5
  fi
  xdotool windowfocus --sync "$window" key ctrl+w
  gonewin '^KALDEX \['
  sleep 0.2
  [ $((c % ${EVERY:-10})) -eq 0 ] && echo "cycle $c heap $(heap) B rss $(rss) kB"
done
start=$(waitwin '^KALDEX Startup Window$')
[ -n "$start" ] && xdotool windowfocus --sync "$start" key ctrl+x
for _ in $(seq 100); do kill -0 $KP 2>/dev/null || break; sleep 0.2; done
kill $KP 2>/dev/null
wait $KP 2>/dev/null
kill $XPID
wait $XPID 2>/dev/null
