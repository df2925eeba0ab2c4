#!/usr/bin/env bash
# package_test.sh BUILD_DIR SOURCE_DIR VERSION
# Builds the Debian package with CPack into a throw-away folder and checks:
# its control data (name, version, architecture, section, maintainer, both
# descriptions, every dependency resolvable here), its file list against the
# installed layout, lintian (no error), the desktop entry and AppStream data;
# then unpacks it into a throw-away root and runs the unpacked programs from
# another folder: kordel-cli finds the shipped database and template in the
# installed layout and gives the build's output byte for byte, leaving the
# shipped files as they were; kordel under the offscreen platform shows its
# main window with an example project and makes the user's copy of the
# reference database.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  "$@" || fail "$what"
}

arch=$(dpkg --print-architecture)
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack did not build the package" >&2
  exit 1
fi
deb=$work/out/kordel_${version}_${arch}.deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb")" >&2; ls "$work/out" >&2; exit 1; }

# --- control data
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is $(field Package)" test "$(field Package)" = kordel
check "Version is $(field Version), the project's is $version" test "$(field Version)" = "$version"
check "Architecture is $(field Architecture)" test "$(field Architecture)" = "$arch"
check "Section is $(field Section)" test "$(field Section)" = science
check "Maintainer '$(field Maintainer)' is not 'Name <address>'" grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' <<<"$(field Maintainer)"
check "no English description" grep -q 'plate heat exchangers' <<<"$(field Description)"
check "no Chinese description" grep -q '板式换热器' <<<"$(field Description)"
depends=$(field Depends)
for needed in libqt6sql6-sqlite libqt6sql6-psql fonts-wqy-zenhei qt6-translations-l10n libqt6widgets6 libqt6multimedia6; do
  check "Depends lacks $needed: $depends" grep -qE "(^|[ ,|])$needed( |,|$)" <<<"$depends"
done
# Each dependency: one of its alternatives installed or installable here,
# in a version that meets its relation.
available_versions() {
  dpkg-query -W -f='${db:Status-Status} ${Version}\n' "$1" 2>/dev/null | awk '$1 == "installed" {print $2}'
  apt-cache policy "$1" 2>/dev/null | awk '$1 == "Candidate:" && $2 != "(none)" {print $2}'
}
IFS=',' read -ra groups <<<"$depends"
for group in "${groups[@]}"; do
  met=no
  IFS='|' read -ra alternatives <<<"$group"
  for alternative in "${alternatives[@]}"; do
    read -r name relation <<<"$alternative"
    op= wanted=
    if [ -n "${relation:-}" ]; then
      relation=${relation#(}
      relation=${relation%)}
      read -r op wanted <<<"$relation"
    fi
    while read -r have; do
      [ -n "$have" ] || continue
      if [ -z "$op" ] || dpkg --compare-versions "$have" "$op" "$wanted"; then
        met=yes
      fi
    done < <(available_versions "${name%%:*}")
  done
  check "dependency '$group' cannot be met on this system" test "$met" = yes
done

# --- the file list and the files
expected=(
  usr/bin/kordel
  usr/bin/kordel-cli
  usr/share/applications/kordel.desktop
  usr/share/doc/kordel/changelog.gz
  usr/share/doc/kordel/copyright
  usr/share/icons/hicolor/256x256/apps/kordel.png
  usr/share/icons/hicolor/64x64/apps/kordel.png
  usr/share/kordel/SplashWindow.wav
  usr/share/kordel/banpian
  usr/share/kordel/date2
  usr/share/kordel/date2_en
  usr/share/man/man1/kordel-cli.1.gz
  usr/share/man/man1/kordel.1.gz
  usr/share/metainfo/kordel.metainfo.xml
  usr/share/mime/packages/kordel.xml
)
if [ -d "$build/bin/translations" ]; then
  while read -r qm; do
    expected+=("usr/share/kordel/translations/$qm")
  done < <(cd "$build/bin/translations" && find . -name '*.qm' -printf '%P\n')
fi
dpkg-deb -c "$deb" | awk '$1 ~ /^-/ {sub(/^\.\//, "", $6); print $6}' | sort >"$work/files"
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
check "the file list differs from the layout (< expected, > in the package): $(diff "$work/expected" "$work/files" | grep '^[<>]' | tr '\n' ' ')" \
  diff -q "$work/expected" "$work/files" >/dev/null
check "files not owned by root or with other modes: $(dpkg-deb -c "$deb" | awk '$2 != "root/root" || ($1 != "drwxr-xr-x" && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x")')" \
  test -z "$(dpkg-deb -c "$deb" | awk '$2 != "root/root" || ($1 != "drwxr-xr-x" && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x")')"
check "the package has maintainer scripts (the caches are refreshed by triggers)" \
  test -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'preinst|postinst|prerm|postrm')"

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in banpian date2 date2_en SplashWindow.wav; do
  check "usr/share/kordel/$f is not the build's" cmp -s "$root/usr/share/kordel/$f" "$build/bin/$f"
done
for page in kordel kordel-cli; do
  check "the manual page $page.1 has roff errors" test -z "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
done
check "the desktop entry does not validate" desktop-file-validate "$root/usr/share/applications/kordel.desktop"
appstream=$(appstreamcli validate --no-net "$root/usr/share/metainfo/kordel.metainfo.xml" 2>&1 || true)
echo "$appstream"
check "the AppStream data have errors" test -z "$(grep -E '^E:' <<<"$appstream")"
check "the AppStream release is not $version" grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/kordel.metainfo.xml"

lint=$(lintian --fail-on error --pedantic --info "$deb" 2>&1) || fail "lintian reports errors"
echo "lintian: $lint"

# --- the unpacked programs, run from an unrelated folder with a fresh user
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$work/elsewhere"
cd "$work/elsewhere"
shipped_sum=$(sha256sum "$root/usr/share/kordel/banpian" | cut -d' ' -f1)
check "kordel-cli --version" test "$("$root/usr/bin/kordel-cli" --version)" = "kordel-cli $version"
check "kordel --version" test "$("$root/usr/bin/kordel" --version)" = "kordel $version"

"$root/usr/bin/kordel-cli" catalogue >"$work/catalogue.json" || fail "the unpacked kordel-cli catalogue failed"
"$build/bin/kordel-cli" catalogue >"$work/catalogue-build.json"
check "the unpacked catalogue differs from the build's" cmp -s "$work/catalogue.json" "$work/catalogue-build.json"
check "the catalogue holds no plate model" grep -q '"models"' "$work/catalogue.json"

duty=$source/examples/district-heating-sheet.json
"$root/usr/bin/kordel-cli" run "$duty" --hxs "$work/example.HXS" --pdf "$work/example.pdf" --xls "$work/example.xls" \
  >"$work/run.json" || fail "the unpacked kordel-cli run of an example failed"
"$build/bin/kordel-cli" run "$duty" --hxs "$work/example-build.HXS" --pdf "$work/example-build.pdf" \
  --xls "$work/example-build.xls" >"$work/run-build.json"
check "the unpacked run prints other figures than the build's" cmp -s "$work/run.json" "$work/run-build.json"
check "the unpacked run writes another project file than the build's" cmp -s "$work/example.HXS" "$work/example-build.HXS"
check "the unpacked run writes another spreadsheet than the build's" cmp -s "$work/example.xls" "$work/example-build.xls"
check "no PDF from the unpacked run" test -s "$work/example.pdf"
# The English sheet needs the translations and date2_en of the installed layout.
"$root/usr/bin/kordel-cli" run "$duty" --lang en --xls "$work/example-en.xls" >/dev/null ||
  fail "the unpacked kordel-cli run --lang en failed"
"$build/bin/kordel-cli" run "$duty" --lang en --xls "$work/example-en-build.xls" >/dev/null
check "the unpacked English spreadsheet differs from the build's" cmp -s "$work/example-en.xls" "$work/example-en-build.xls"
check "kordel-cli made a user's copy" test ! -e "$XDG_DATA_HOME/Kordel"
check "kordel-cli wrote settings" test ! -e "$XDG_CONFIG_HOME/Local AppWizard-Generated Applications"
check "the shipped database changed" test "$(sha256sum "$root/usr/share/kordel/banpian" | cut -d' ' -f1)" = "$shipped_sum"
check "files appeared beside the shipped database: $(ls "$root/usr/share/kordel")" \
  test "$(ls "$root/usr/share/kordel" | grep -v '^translations$' | tr '\n' ' ')" = "SplashWindow.wav banpian date2 date2_en "

# The desktop program shows its main window with the project and ends (on
# the event loop's first turn, KORDEL_EXIT_WHEN_SHOWN).
title=$(KORDEL_SPLASH_MS=0 KORDEL_EXIT_WHEN_SHOWN=1 timeout 120 "$root/usr/bin/kordel" "$work/example.HXS") ||
  fail "the unpacked kordel did not show its main window with an example project"
check "the main window's title '$title' does not name the project" grep -q 'example' <<<"$title"
copy=$XDG_DATA_HOME/Kordel/banpian
check "the first start made no user's copy" cmp -s "$copy" "$root/usr/share/kordel/banpian"
check "the user's copy does not record the shipped database's checksum" grep -q "$shipped_sum" "$copy.shipped"
check "the data source DATE does not point at the user's copy" \
  grep -qF "DATE\\Database=$copy" "$XDG_CONFIG_HOME/Local AppWizard-Generated Applications/Kordel.ini"
"$root/usr/bin/kordel-cli" catalogue >"$work/catalogue-copy.json" || fail "kordel-cli catalogue on the user's copy failed"
check "the catalogue of the user's copy differs" cmp -s "$work/catalogue-copy.json" "$work/catalogue-build.json"

# The desktop program's own registration (/RegServer) gives the same file
# type as the package.
XDG_DATA_HOME=$work/registered "$root/usr/bin/kordel" /RegServer || fail "kordel /RegServer failed"
check "the MIME type of /RegServer differs from the package's" \
  cmp -s "$work/registered/mime/packages/kordel.xml" "$root/usr/share/mime/packages/kordel.xml"
check "the desktop entry's MIME type differs from /RegServer's" \
  test "$(grep '^MimeType=' "$work/registered/applications/kordel.desktop")" = "$(grep '^MimeType=' "$root/usr/share/applications/kordel.desktop")"

if [ "$failures" -gt 0 ]; then
  echo "$failures checks of the package failed" >&2
  exit 1
fi
echo "the package $(basename "$deb") passes"
