#!/bin/sh
# Installs the built game into an empty prefix and checks what lands there: the two programs, a
# menu entry for each that names an installed program and icon, the icon in both sizes of the
# desktop's theme, and the description for software centres. The desktop's own validators read
# the installed files.
#   install.sh CMAKE BUILD_DIR PREFIX
set -eu
cmake=$1 build=$2 prefix=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$prefix"
mkdir -p "$prefix"
"$cmake" --install "$build" --prefix "$prefix"
cd "$prefix"

LC_ALL=C sort > "$prefix.expected" <<'EOT'
bin/Орвалины
bin/Орвалины-показ
share/applications/ru.orvaliny.Orvaliny.Preview.desktop
share/applications/ru.orvaliny.Orvaliny.desktop
share/icons/hicolor/16x16/apps/orvaliny.png
share/icons/hicolor/32x32/apps/orvaliny.png
share/metainfo/ru.orvaliny.Orvaliny.metainfo.xml
EOT
find . ! -type d | sed 's|^\./||' | LC_ALL=C sort > "$prefix.installed"
diff "$prefix.expected" "$prefix.installed" >&2 ||
  fail "the installed files are not the expected ones (- expected, + installed)"

for program in bin/Орвалины bin/Орвалины-показ; do
  [ -x "$program" ] || fail "$program is not executable"
done

# A key's value in a desktop entry's main group.
key() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1"; }
entries=share/applications
check_entry() {
  entry=$entries/$1
  [ "$(key "$entry" Exec)" = "$2" ] || fail "$entry starts '$(key "$entry" Exec)', not '$2'"
  [ -x "bin/$(key "$entry" Exec)" ] || fail "$entry starts a program that is not installed"
  [ "$(key "$entry" Name)" = "$3" ] || fail "$entry is called '$(key "$entry" Name)', not '$3'"
  [ "$(key "$entry" Icon)" = orvaliny ] || fail "$entry shows the icon '$(key "$entry" Icon)'"
  # One main category, so that the menu lists the game once.
  [ "$(key "$entry" Categories)" = "Education;Math;" ] || fail "$entry is filed under '$(key "$entry" Categories)'"
  # Its hints too: they are printed with a zero exit status.
  remarks=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate refuses $entry: $remarks"
  [ -z "$remarks" ] || fail "desktop-file-validate remarks on $entry: $remarks"
}
check_entry ru.orvaliny.Orvaliny.desktop Орвалины Орвалины
check_entry ru.orvaliny.Orvaliny.Preview.desktop Орвалины-показ "Орвалины — показ для учителя"

# A PNG's signature, then its width and height from the header chunk.
for size in 16 32; do
  png=share/icons/hicolor/${size}x$size/apps/orvaliny.png
  header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
  [ "${header%"${header#????????????????}"}" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  dimensions=$(printf '%08x%08x' "$size" "$size")
  [ "${header#????????????????????????????????}" = "$dimensions" ] ||
    fail "$png is not $size x $size pixels"
done

metainfo=share/metainfo/ru.orvaliny.Orvaliny.metainfo.xml
grep -q '<launchable type="desktop-id">ru.orvaliny.Orvaliny.desktop</launchable>' "$metainfo" ||
  fail "$metainfo does not launch the game's menu entry"
# The newest release, named first, is the version built.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
latest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$latest" = "$version" ] || fail "$metainfo names release '$latest' first, the build is version '$version'"

# Every remark of the validator, the pedantic ones included, fails the check, except the three
# below, each right as it stands:
# - cid-contains-uppercase-letter (pedantic): the ID is the reverse domain name followed by the
#   program's name, capitalised; the menu entries' file names must agree with it, and desktops
#   remember pinned and favourite programs by those names, so it stays as first installed.
# - summary-first-word-not-capitalized, description-first-word-not-capitalized (info): the
#   validator takes only the Latin A to Z for capitals, so it flags every Russian text. The summary
#   and every paragraph do start with a capital; the check after this one proves it.
remarks=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
  fail "appstreamcli refuses $metainfo: $remarks"
unexplained=$(printf '%s\n' "$remarks" | grep '^[A-Z]: ' |
  grep -v -e '^P: [^ ]* cid-contains-uppercase-letter ' \
    -e '^I: [^ ]* summary-first-word-not-capitalized$' -e '^I: [^ ]* description-first-word-not-capitalized$' || true)
[ -z "$unexplained" ] || fail "appstreamcli remarks on $metainfo: $unexplained"

# The summary and each paragraph begin with a capital letter or a number.
capitals=0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ
tr '\n' ' ' < "$metainfo" | grep -o -e '<summary[^>]*>[^<]*' -e '<p[^>]*>[^<]*' |
  sed 's/^<[^>]*> *//' > "$prefix.texts"
[ -s "$prefix.texts" ] || fail "$metainfo has no summary or paragraphs to read"
lowercase=$(LC_ALL=C.UTF-8 grep -v "^[$capitals]" "$prefix.texts" || true)
[ -z "$lowercase" ] || fail "$metainfo has a text that does not begin with a capital: $lowercase"
echo "installed layout checked in $prefix"
