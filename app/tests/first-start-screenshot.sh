#!/bin/sh
# Starts the program with a fresh data folder and "--screenshot"; the picture must be written and
# the program must end with 0. Arguments: the program, the picture, the data folder, then an
# optional command that wraps the program (xvfb-run -a).
set -eu
program=$1
picture=$2
data=$3
shift 3
rm -rf "$data" "$picture"
mkdir -p "$(dirname "$picture")"
# The runtime folder of the home CTest gives the test, private to the user.
if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ ! -d "$XDG_RUNTIME_DIR" ]; then
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
fi
LOFTWISE_DATA_DIR="$data" "$@" "$program" --screenshot "$picture"
test -s "$picture"
head -c 8 "$picture" | od -An -c | grep -q 'P   N   G'
