#!/bin/sh
# Installs what building, running and testing the game need on Debian 12.
set -eu
if [ "$(id -u)" -ne 0 ]; then
  exec sudo "$0" "$@"
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
  g++ cmake ninja-build make pkg-config \
  qt6-base-dev qt6-translations-l10n libxcb1-dev fonts-liberation \
  doctest-dev \
  binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
  wine wine64 fonts-wine xvfb xauth \
  dbus-daemon at-spi2-core \
  desktop-file-utils appstream
