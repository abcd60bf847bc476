#!/usr/bin/env bash
# Localisation as a script author meets it on the built program. The running locale follows the
# environment's languages, among the locales that LangMapping.xml lists and that have a
# dictionary, with no fall-back from one country to another. A dictionary is UTF-16 when it
# starts with a byte-order mark and Mac Roman otherwise (so UTF-8 text comes out mangled), and one
# rejected line leaves the whole dictionary unused.
set -u
. "$(dirname "$0")/bundle_copy.sh"
copy_bundle "$1"
resources=$COPY/Resources
write_bootstrap 'require "zellua.zelLocale"
local function text(key) return VyAppUtils.GetLocalizedString("$$$/t/" .. key .. "=-") end
print(zelLocale.ApplicationLanguage() .. " " .. text("a") .. " " .. text("b"))
App.GetApp():EndEventLoop()'
cp -a "$resources" "$WORK/pristine"

dictionary() { printf "$1" >"$resources/$2/quillet/veyra_dictionary.dat"; }
french() {
  mkdir -p "$resources/fr_FR/quillet"
  dictionary '/t/a=fr\n' fr_FR
}
list_french() { sed -i 's#</locale.list>#<locale langcode="fr_FR">Français</locale></locale.list>#' "$resources/LangMapping.xml"; }
utf16() { { printf "$1"; printf '/t/a=Grüße Привет 日本 😀\n/t/b=x' | iconv -f UTF-8 -t "$2"; } >"$resources/en_US/quillet/veyra_dictionary.dat"; }

# name | what is set up | environment (besides no language settings at all) | the line printed
CASES=(
  "LANG names a listed locale||LANG=de_DE.UTF-8|de_DE - -"
  "no fall-back from de_AT to de_DE||LANG=de_AT.UTF-8|en_US - -"
  "LANGUAGE lists the fall-back||LANGUAGE=de_AT:de LANG=C.UTF-8|de_DE - -"
  "only the first two languages count||LANGUAGE=fr:es:de|en_US - -"
  "LC_ALL before LANG||LC_ALL=de_DE LANG=en_US.UTF-8|de_DE - -"
  "a folder that LangMapping.xml does not list|french|LANG=fr_FR.UTF-8|en_US - -"
  "a listed folder|french; list_french|LANG=fr_FR.UTF-8|fr_FR fr -"
  "a listed locale without dictionary|list_french|LANG=fr_FR.UTF-8|en_US - -"
  "8-bit text is Mac Roman|dictionary '/t/a=Gr\\x9f\\xa7e\\n/t/b=x' en_US||en_US Grüße x"
  "UTF-8 text is read as Mac Roman|dictionary '/t/a=Gr\\xc3\\xbc\\xc3\\x9fe\\n' en_US||en_US Gr√º√üe -"
  "a UTF-8 signature spoils the first line|dictionary '\\xef\\xbb\\xbf/t/a=x\\n/t/b=y\\n' en_US||en_US - y"
  "the signature spares a quoted entry|dictionary '\\xef\\xbb\\xbf\"/t/a=x\"\\n/t/b=y\\n' en_US||en_US x y"
  "UTF-16 with its mark, little-endian|utf16 '\\xff\\xfe' UTF-16LE||en_US Grüße Привет 日本 😀 x"
  "UTF-16 with its mark, big-endian|utf16 '\\xfe\\xff' UTF-16BE||en_US Grüße Привет 日本 😀 x"
  "UTF-16 without its mark|utf16 '' UTF-16LE||en_US - -"
  "one rejected line spoils the dictionary|dictionary '/t/a=x\\n\$\$/t/c=y\\n/t/b=z\\n' en_US||en_US - -"
)

failed=0
for case in "${CASES[@]}"; do
  IFS='|' read -r name setup environment expected <<<"$case"
  rm -rf "$resources" && cp -a "$WORK/pristine" "$resources"
  eval "$setup"
  # shellcheck disable=SC2086
  line=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $environment "$COPY/MacOS/Glimmet" 2>&1)
  if [ "$line" != "$expected" ]; then
    echo "FAIL $name: expected '$expected', got:"
    echo "$line"
    failed=$((failed + 1))
  fi
done
echo "$((${#CASES[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
