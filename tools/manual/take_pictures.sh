#!/bin/sh
# Takes the manual's pictures from the running simulator:
#   tools/manual/take_pictures.sh <bin folder> [display number]
# Starts a private X server (Xvfb, 1280x1024) with the openbox window manager, runs zenora-aov
# from <bin folder> with a fresh configuration folder, drives it with xdotool as a user would
# (menus, hot spots, keys) and writes the PNG files into tools/manual/pictures/. Needs xvfb,
# openbox, xdotool, x11-apps (xwd), bc and imagemagick. The build's data folder is used as it is;
# nothing of it is changed (the program is ended with SIGTERM, which saves nothing).
set -eu

bin=$(cd "$1" && pwd)
display=":${2:-77}"
here=$(cd "$(dirname "$0")" && pwd)
out="$here/pictures"
work=$(mktemp -d)
mkdir -p "$out" "$work/config"

Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
sleep 2
export DISPLAY="$display"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

# The whole screen at 800 pixels wide, or the part of it given as WxH+X+Y at full size.
shot() {
    xwd -root -silent > "$work/screen.xwd"
    if [ -n "${2:-}" ]; then
        convert "$work/screen.xwd" -crop "$2" +repage "$out/$1.png"
    else
        convert "$work/screen.xwd" -resize 800x "$out/$1.png"
    fi
    echo "took $out/$1.png"
}
# The first visible window whose title is $2, with its frame.
windowShot() {
    id=$(xdotool search --onlyvisible --name "^$2\$" | head -n 1)
    import -window "$id" -frame "$out/$1.png"
    echo "took $out/$1.png"
}
# Clicks a point of the 1024 x 768 main panel picture, which the main window scales to its
# central area.
panelClick() {
    id=$(xdotool search --onlyvisible --name '^Zenora! AoV$' | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$id")"
    bar=$menuBarHeight
    scale=$(echo "$WIDTH / 1024" | bc -l)
    hs=$(echo "($HEIGHT - $bar) / 768" | bc -l)
    [ "$(echo "$hs < $scale" | bc -l)" = 1 ] && scale=$hs
    left=$(echo "($WIDTH - 1024 * $scale) / 2" | bc -l)
    top=$(echo "$bar + ($HEIGHT - $bar - 768 * $scale) / 2" | bc -l)
    x=$(printf '%.0f' "$(echo "$X + $left + $1 * $scale" | bc -l)")
    y=$(printf '%.0f' "$(echo "$Y + $top + $2 * $scale" | bc -l)")
    xdotool mousemove "$x" "$y" click 1
}
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$bin/zenora-aov" --mission orbital --start Launch \
    >"$work/program.log" 2>&1 &
program=$!
sleep 20
menuBarHeight=${MENU_BAR_HEIGHT:-20}

shot main-panel

# The attitude panel through its hot spot (the tall panel left of the middle).
panelClick 152 390
sleep 2
shot panel-window 700x480+0+0

# Edit > Preferences (the Edit menu's title, then its last item), Attitude Controller page.
xdotool mousemove 57 8 click 1
sleep 1
xdotool mousemove 100 172 click 1
sleep 3
xdotool key ctrl+Tab ctrl+Tab
sleep 1
windowShot preferences-controller "Preference Editor"
xdotool key Escape
sleep 1

# Simulation > Run, then Windows > External View: the rocket on the pad.
xdotool key ctrl+r
sleep 5
xdotool key ctrl+e
sleep 10
windowShot external-view "External View"
xdotool key ctrl+e
sleep 1

kill "$program"
wait "$program" || true
program=
# The Mission Profile Editor of a fresh start.
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$bin/zenora-aov" >"$work/program.log" 2>&1 &
program=$!
sleep 15
xdotool key ctrl+n
sleep 4
windowShot mission-editor "Mission Profile Editor"
