# Sourced by the scripts that run Windows programs: a Wine prefix of our own
# inside the build tree, quiet, without Mono/Gecko prompts, with Japanese fonts.
_gaugelet_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$_gaugelet_root/build/windows/wineprefix}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEARCH=win64

# Creates the prefix once: wineboot, then fonts with Japanese glyphs for the
# names the program and its dialogs ask for.
gaugelet_wine_prefix() {
  if [ -f "$WINEPREFIX/.gaugelet-ready" ]; then return 0; fi
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  local reg="$WINEPREFIX/gaugelet-fonts.reg"
  {
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    for name in 'Meiryo' 'MS UI Gothic' 'MS Shell Dlg' 'MS Shell Dlg 2' 'Tahoma' 'MS Gothic' 'Segoe UI'; do
      printf '"%s"="IPAGothic"\r\n' "$name"
    done
  } > "$reg"
  # The Japanese family name of Meiryo, written as UTF-16 so regedit keeps it.
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"メイリオ"="IPAGothic"\r\n' \
    | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$WINEPREFIX/gaugelet-fonts-ja.reg"
  wine regedit "$reg" >/dev/null 2>&1
  wine regedit "$WINEPREFIX/gaugelet-fonts-ja.reg" >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.gaugelet-ready"
}

# Keeps one wineserver and Wine's background services alive for a run of many
# programs. The services are started here, with their output going nowhere:
# started by a test program they would inherit its output pipe and keep the
# test runner waiting for it to close.
gaugelet_wine_warm() {
  wineserver -p >/dev/null 2>&1 || true
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
}
