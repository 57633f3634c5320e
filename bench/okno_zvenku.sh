#!/bin/bash
# okno_zvenku.sh — the import of a generated exchange folder through the program's window against the
# same import from the command line, measured from outside: the built program itself, the processor
# time (user and system, every thread) of the whole process as /usr/bin/time reports it, the two
# routes in turns on one core, medians.
#
#   bench/okno_zvenku.sh [BUILD_DIR] [RUNS] [CORE]      (defaults: build 10 3)
#
# The window runs on an Xvfb server of its own (1600x1000) and is driven by xdotool as a planner drives
# it: a click on "Z IS HÚL 2000 do Taxu 99", the store's folder and the exchange folder typed into the
# two pickers with Return, Return at each of the two message boxes, then the main window is closed as
# a window manager closes it. The command is "dozizi import --z … --do … --tise". Both start from a
# copy of the same settings folder, written by BM_OknoProces (5,000 stands) before the first run.
#
# The driver must stay quiet while the program works: it sleeps while the program starts and looks
# for the next window only twice a second. A driver that polls the X server many times a second (a
# new xdotool process each time) slows the measured process down by a tenth on a virtual machine, and
# its figure with it. Xvfb and the driver run on other cores than CORE. Say the load (printed) with
# the figures.
set -euo pipefail

BUILD=${1:-build}
RUNS=${2:-10}
CORE=${3:-3}
PROGRAM=$(realpath "$BUILD/src/app/dozizi")
BENCH=$(realpath "$BUILD/bench/dozizi_bench")
NCPU=$(nproc)
OTHER=$(( (CORE + 1) % NCPU ))    # Xvfb and the driver
WORK=$(mktemp -d /tmp/dozizi-okno-zvenku.XXXXXX)
# Where the import button stands in the main window on this screen (the window opens at 0,0).
BUTTON_X=${BUTTON_X:-409}
BUTTON_Y=${BUTTON_Y:-126}
POLL=${POLL:-0.5}

for tool in Xvfb xdotool python3 taskset /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done

XPID=""
cleanup() {
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# The settings folder with the exchange folder and the store's empty folder.
DOZIZI_BENCH_OKNO="$WORK/gen" taskset -c "$OTHER" "$BENCH" --benchmark_filter='BM_OknoProces/5000/0/' >/dev/null 2>&1
[ -d "$WORK/gen/vstup" ] || { echo "BM_OknoProces wrote no settings folder" >&2; exit 1; }

# This script, the driver and the X server keep off the measured core.
taskset -p -c "$OTHER" $$ >/dev/null

# An X server of our own.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XPID=$!
for _ in $(seq 1 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$WORK/display")"

# Sends WM_DELETE_WINDOW to a window, as a window manager's close button does.
close_window() {
  python3 - "$1" <<'EOF'
import ctypes, ctypes.util, sys
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
e = Event()
e.xclient.type = 33   # ClientMessage
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, int(sys.argv[1]), 0, 0, ctypes.byref(e))
x.XFlush(d)
x.XCloseDisplay(d)
EOF
}

# Waits for a visible window whose name matches; prints its id.
wait_window() {
  for _ in $(seq 1 120); do
    local w
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep "$POLL"
  done
  echo "no window \"$1\"" >&2
  return 1
}

# One run of a route: prints "user system" in seconds.
run_route() {
  local route=$1 home="$WORK/home-$1"
  rm -rf "$home"
  cp -r "$WORK/gen/vstup" "$home"
  local store="$home/prace/LES/zdroj" ishul="$home/prace/ishul2000"
  if [ "$route" = prikaz ]; then
    DOZIZI_HOME="$home" taskset -c "$CORE" /usr/bin/time -f '%U %S' -o "$WORK/time" \
      "$PROGRAM" import --z "$ishul" --do "$store" --tise >/dev/null 2>&1
  else
    DOZIZI_HOME="$home" taskset -c "$CORE" /usr/bin/time -f '%U %S' -o "$WORK/time" "$PROGRAM" >/dev/null 2>&1 &
    local pid=$!
    sleep 1
    local main
    main=$(wait_window '^Dozizi 2020$')
    xdotool mousemove --window "$main" "$BUTTON_X" "$BUTTON_Y" click 1
    wait_window 'dat taxu' >/dev/null
    xdotool key ctrl+a type --delay 0 "$store"
    xdotool key Return
    wait_window 'IS HÚL' >/dev/null
    xdotool key ctrl+a type --delay 0 "$ishul"
    xdotool key Return
    for _ in 1 2; do   # the owners the store could not keep, then the import's end
      wait_window '^Dozizi$' >/dev/null
      sleep 0.1
      xdotool key Return
      for _ in $(seq 1 40); do
        xdotool search --onlyvisible --name '^Dozizi$' >/dev/null 2>&1 || break
        sleep "$POLL"
      done
    done
    close_window "$main"
    wait "$pid"
  fi
  [ -f "$store/ODDELENI.DB" ] || { echo "the $route route wrote no store" >&2; exit 1; }
  cat "$WORK/time"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2)}'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$WORK/okno"
: >"$WORK/prikaz"
for _ in $(seq 1 "$RUNS"); do
  run_route okno | awk '{print $1 + $2}' >>"$WORK/okno"
  run_route prikaz | awk '{print $1 + $2}' >>"$WORK/prikaz"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "window  (s): $(tr '\n' ' ' <"$WORK/okno")"
echo "command (s): $(tr '\n' ' ' <"$WORK/prikaz")"
W=$(median <"$WORK/okno")
C=$(median <"$WORK/prikaz")
echo "medians: window $W s, command $C s, ratio $(awk -v w="$W" -v c="$C" 'BEGIN {printf "%.2f", w / c}') ($RUNS runs each, in turns, core $CORE)"
