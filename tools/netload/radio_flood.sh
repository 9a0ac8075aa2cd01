#!/bin/sh
# A 60-second radio flood of one of the programs, as a person would set it up, on an X display of
# its own (Xvfb with openbox, 1600x1000, started by the caller). Not part of the build.
#
#   radio_flood.sh BIN DISPLAY simulator|console BYTES [PORT] [SECONDS]
#
# simulator: zenora-aov from BIN starts with a fresh home and a default orbital mission on orbit,
#   networking on; Simulation > Host MCC Clients, Simulation > Run and Windows > Radio are chosen
#   with the mouse; then a console of netload.py logs on and floods it with radio lines of BYTES
#   bytes while another watches the telemetry: the mission clock's pace and the simulator's memory.
# console: zenora-mcc from BIN starts with a fresh home, its preferences naming netload.py's own
#   host, logs on (Connect > Log On, Ctrl+L), and that host floods it with radio lines of BYTES
#   bytes between telemetry: the console's memory.
set -eu
bin=$1 display=$2 program=$3 bytes=$4 port=${5:-6123} seconds=${6:-60}
here=$(dirname "$0")
home=$(mktemp -d)
export DISPLAY="$display" HOME="$home" ASAN_OPTIONS=detect_leaks=0
click() { xdotool mousemove "$1" "$2" click 1; sleep 1; }

# start_with PROGRAM EDIT FILE [ARGUMENTS...]: starts the program (its preferences file FILE is
# written at its first start), stops it, lets EDIT change that file, and starts it again; its
# process id in $pid.
start_with() {
    program_file=$1 edit=$2 prefs=$3
    shift 3
    "$bin/$program_file" "$@" >/dev/null 2>&1 &
    pid=$!
    sleep 10
    kill "$pid"; wait "$pid" || true
    $edit "$home/.config/$prefs"
    "$bin/$program_file" "$@" >/dev/null 2>&1 &
    pid=$!
    sleep 12
}

simulator_prefs() {
    sed -i "s/enableNetworking=\"false\"/enableNetworking=\"true\"/; s/hostPort=\"[0-9]*\"/hostPort=\"$port\"/" "$1"
}
console_prefs() {
    sed -i "s/clientName=\"[^\"]*\"/clientName=\"FIDO\"/; s/hostPort=\"[0-9]*\"/hostPort=\"$port\"/; s/hostAddress=\"[^\"]*\"/hostAddress=\"127.0.0.1\"/" "$1"
}

if [ "$program" = simulator ]; then
    start_with zenora-aov simulator_prefs "Zenora! AoV Preferences" --mission orbital --start "On Orbit"
    click 114 8; click 158 168   # Simulation > Host MCC Clients
    click 114 8; click 130 30    # Simulation > Run
    click 230 8; click 245 97    # Windows > Radio
    python3 "$here/netload.py" watch --port "$port" --seconds "$seconds" --watch "$pid" &
    watcher=$!
    sleep 1
    python3 "$here/netload.py" peer --port "$port" --seconds "$((seconds - 2))" --radio "$bytes"
    wait "$watcher"
else
    start_with zenora-mcc console_prefs "Zenora! MCC Preferences"
    python3 "$here/netload.py" host --port "$port" --seconds "$seconds" --radio "$bytes" --watch "$pid" &
    flood=$!
    # Log On once the host listens.
    while ! ss -ltn | grep -q "127.0.0.1:$port "; do sleep 0.2; done
    sleep 2
    xdotool search --onlyvisible --limit 1 --name "Zenora! MCC" windowactivate
    sleep 0.5
    xdotool key ctrl+l
    wait "$flood"
fi
kill "$pid"; wait "$pid" || true
rm -rf "$home"
