#!/bin/sh
# Runs a Windows test program under Wine, each run in a Wine prefix and on an X display of its
# own, and leaves nothing running behind it.
#
#   run.sh template DIR                        makes the template prefix DIR, once per test run
#   run.sh run TEMPLATE PROGRAM [ARGUMENT...]  runs PROGRAM in a copy of TEMPLATE; exits with its
#                                              exit code, 124 when it ran out of time
#
# Making a prefix takes Wine some ten seconds, so it is made once and every run gets a copy: the
# registry, the user's folder and all that a program may write are real copies, the system's
# DLLs hard links to the template's (more than 600 MB, read and never written). Two runs never
# share a wineserver: each copy has its own, and it is ended (wineserver -k) when the run ends,
# however it ends.
#
# ORVALINY_WINE_TIMEOUT (seconds, 240 by default) stops a program that hangs before CTest's own
# timeout would kill this script and leave the prefix's daemons behind.
set -u

here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "run.sh: $*" >&2
  exit 125
}

# Wine wants a home folder, and a fresh machine (CI runs as root, with only the C.UTF-8 locale)
# has no XDG_RUNTIME_DIR: each run gets its own, so nothing leaks between runs or into the
# user's real home, where Wine would otherwise put menu entries and file associations.
private_home() {
  export HOME="$1/home"
  export XDG_RUNTIME_DIR="$1/runtime"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" || fail "cannot make $1"
  chmod 700 "$XDG_RUNTIME_DIR"
  # Mono and Gecko would be offered at the first start; nothing here needs them.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEDEBUG=-all
  # Wine reads the command line and file names in the locale's character set: without UTF-8 the
  # Cyrillic names of the programs would not survive.
  export LC_ALL=C.UTF-8
  unset WINESERVER WINELOADER WINEARCH
}

xvfb_pid=
work=

stop_all() {
  if [ -n "$work" ] && [ -d "$work/prefix" ]; then
    # Ends every process of this prefix and its wineserver; then waits until the server has gone,
    # so that it writes nothing into a folder being removed.
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null
    WINEPREFIX="$work/prefix" wineserver -w 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  fi
  if [ -n "$work" ]; then
    rm -rf "$work"
    work=
  fi
}

# An X server of this run's own on a display that nobody else holds. Xvfb itself refuses a
# display that another server holds, atomically, so parallel runs simply try the next number;
# -displayfd tells when the server is ready to take clients.
start_display() {
  first=${ORVALINY_WINE_FIRST_DISPLAY:-100}
  last=${ORVALINY_WINE_LAST_DISPLAY:-199}
  span=$((last - first + 1))
  offset=$(($$ % span))
  tries=0
  while [ $tries -lt $span ]; do
    n=$((first + (offset + tries) % span))
    tries=$((tries + 1))
    ready="$work/display"
    : >"$ready"
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset -displayfd 3 3>"$ready" \
      >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    waited=0
    while kill -0 "$xvfb_pid" 2>/dev/null; do
      if [ -s "$ready" ]; then
        export DISPLAY=":$n"
        return 0
      fi
      waited=$((waited + 1))
      [ $waited -gt 200 ] && break  # ten seconds
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  done
  fail "no free X display from :$first to :$last"
}

make_template() {
  target=$1
  parent=$(dirname "$target")
  mkdir -p "$parent" || fail "cannot make $parent"
  rm -rf "$target"
  work=$(mktemp -d "$parent/.template.XXXXXX") || fail "cannot make a folder in $parent"
  private_home "$work"
  export WINEPREFIX="$work/prefix"
  wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; fail "wineboot -i failed"; }
  # The user's folders (Desktop, Documents, ...) link to the home folder of this moment, which goes
  # with it: each copy of the prefix gets folders of its own instead.
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$link" ]; then
      rm "$link" && mkdir "$link" || fail "cannot make $link a folder"
    fi
  done
  # Wine draws the buttons of the frames it draws itself in its Marlett font, which this build of
  # Wine does not find on its own: without it the close box shows a plain "r".
  for fonts in /usr/share/wine/fonts /usr/lib/wine/fonts; do
    if [ -f "$fonts/marlett.ttf" ]; then
      cp "$fonts/marlett.ttf" "$WINEPREFIX/drive_c/windows/Fonts/" || fail "cannot copy the Marlett font"
      break
    fi
  done
  wine reg import "$here/prefix.reg" >"$work/reg.log" 2>&1 || { cat "$work/reg.log" >&2; fail "the registry settings were refused"; }
  # Only a wineserver that has ended has written the whole registry out.
  wineserver -k
  wineserver -w
  grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" || fail "the registry settings did not reach user.reg"
  mv "$WINEPREFIX" "$target" || fail "cannot move the prefix to $target"
  stop_all
}

# A fresh prefix from the template: real copies of everything but the system's own files, which
# are hard links (the copy is made beside the template, on its file system). A program that writes
# win.ini, say, writes into its own copy and never into the template.
copy_prefix() {
  mkdir -p "$2/drive_c/windows" || fail "cannot make $2"
  for entry in "$1"/* "$1"/.update-timestamp; do
    [ "$(basename "$entry")" = drive_c ] || cp -a "$entry" "$2/" || fail "cannot copy $entry"
  done
  for entry in "$1"/drive_c/*; do
    [ "$(basename "$entry")" = windows ] || cp -a "$entry" "$2/drive_c/" || fail "cannot copy $entry"
  done
  for entry in "$1"/drive_c/windows/*; do
    case $(basename "$entry") in
      system32 | syswow64 | winsxs) cp -al "$entry" "$2/drive_c/windows/" ;;
      *) cp -a "$entry" "$2/drive_c/windows/" ;;
    esac || fail "cannot copy $entry"
  done
}

run_program() {
  template=$1
  shift
  [ -f "$template/system.reg" ] || fail "no template prefix in $template (run.sh template $template)"
  work=$(mktemp -d "$(dirname "$template")/.run.XXXXXX") || fail "cannot make a folder beside $template"
  private_home "$work"
  copy_prefix "$template" "$work/prefix"
  export WINEPREFIX="$work/prefix"
  start_display
  timeout -k 5 "${ORVALINY_WINE_TIMEOUT:-240}" wine "$@" </dev/null
  code=$?
  [ $code -eq 124 ] && echo "run.sh: $1 ran out of time" >&2
  stop_all
  exit $code
}

trap stop_all EXIT
trap 'exit 130' INT TERM HUP

[ $# -ge 1 ] || fail "usage: run.sh template DIR | run.sh run TEMPLATE PROGRAM [ARGUMENT...]"
case $1 in
  template)
    [ $# -eq 2 ] || fail "usage: run.sh template DIR"
    make_template "$2"
    ;;
  run)
    [ $# -ge 3 ] || fail "usage: run.sh run TEMPLATE PROGRAM [ARGUMENT...]"
    shift
    run_program "$@"
    ;;
  *)
    fail "usage: run.sh template DIR | run.sh run TEMPLATE PROGRAM [ARGUMENT...]"
    ;;
esac
