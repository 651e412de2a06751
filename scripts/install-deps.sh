#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Loftwise needs, and
# generates the locale the tests need. Does nothing when all are present already, so the run and
# test commands stay quick.
set -euo pipefail

packages=(
  # toolchain (mold: the linker of the default build)
  build-essential cmake ninja-build ccache mold pkg-config git
  # the fuzz build (clang with libFuzzer and the sanitizer run-times, lld)
  clang libclang-rt-14-dev lld
  # Qt 5 (Core, Gui, Widgets, Sql, Xml, Network, PrintSupport, Test, OpenGL), its translation tools
  # and its own texts in Chinese
  qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libqt5opengl5-dev qttools5-dev-tools
  qttranslations5-l10n
  # libraries the code calls
  libsqlite3-dev sqlite3 zlib1g-dev libminizip-dev libfreetype-dev libfontconfig-dev libjsoncpp-dev
  libmuparser-dev libctemplate-dev libboost-dev libboost-thread-dev libboost-system-dev libbson-dev libenet-dev
  libxlsxwriter-dev libicu-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  qtkeychain-qt5-dev
  # the allocator of the programs that convert large models (tcmalloc)
  libgoogle-perftools-dev
  # tests and benchmarks (locales: the decimal-comma locale that number-text tests run under)
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri libglx-mesa0 mesa-utils
  zip unzip python3 fonts-dejavu-core fonts-dejavu-extra fonts-wqy-microhei fonts-noto-cjk locales
  # a font without a letter A (Dingbats)
  fonts-urw-base35
  ffmpeg
  # the spreadsheet exports are read back as users' tools read them
  python3-openpyxl
  # the viewpoint exports are read back in a PDF reader and a browser
  poppler-utils chromium
  # the keyring test (a session bus with a test keyring) and the TLS test (a made certificate)
  dbus-bin gnome-keyring openssl
  # the journeys: the built program driven by real input under a window manager
  xdotool openbox x11-utils
  # failure points of the data server's saves, and the launcher the crash tests stop it with
  libfiu-dev fiu-utils
)
comma_locale="de_DE.UTF-8"

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# One query for all: the packages that are installed, by name.
declare -A installed=()
while read -r name status; do
  [ "$status" = "installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt_options=(-q -o Acquire::Languages=none)
  if [ "${CI:-}" = "true" ]; then
    # A CI machine is set up once and thrown away: dpkg need not sync every file it unpacks,
    # and nobody reads the manual pages whose index would be rebuilt.
    apt_options+=(-o Dpkg::Options::=--force-unsafe-io)
    echo "man-db man-db/auto-update boolean false" | "${sudo_cmd[@]}" debconf-set-selections
  fi
  "${sudo_cmd[@]}" apt-get "${apt_options[@]}" update
  "${sudo_cmd[@]}" apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# Enabled in /etc/locale.gen, so that a later locale-gen (an upgrade of locales) keeps it.
if ! locale -a 2>/dev/null | grep -qix "${comma_locale/UTF-8/utf8}"; then
  echo "Generating the locale $comma_locale"
  if grep -q "^# *$comma_locale UTF-8" /etc/locale.gen; then
    "${sudo_cmd[@]}" sed -i "s/^# *\($comma_locale UTF-8\)/\1/" /etc/locale.gen
  elif ! grep -q "^$comma_locale UTF-8" /etc/locale.gen; then
    echo "$comma_locale UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen
fi
