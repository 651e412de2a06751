#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Loftwise needs.
# Does nothing when they are all present already, so the run and test commands stay quick.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  # Qt 5 (Core, Gui, Widgets, Sql, Xml, Network, PrintSupport, Test, OpenGL) and its translation tools
  qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libqt5opengl5-dev qttools5-dev-tools
  # libraries the code calls
  libsqlite3-dev sqlite3 zlib1g-dev libminizip-dev libfreetype-dev libjsoncpp-dev libmuparser-dev
  libctemplate-dev libboost-dev libboost-thread-dev libboost-system-dev libbson-dev libenet-dev
  libxlsxwriter-dev libicu-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri libglx-mesa0 mesa-utils
  zip unzip python3 fonts-dejavu-core fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
