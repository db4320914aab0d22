#!/usr/bin/env bash
# The manual page renders without a warning from man and groff, has the sections a reader of a
# command's page looks for, says what --help says, and names the other program under SEE ALSO:
#   manual_page_test.sh PAGE PROGRAM OTHER
set -euo pipefail
page="$1" program="$2" other="$3"
# Hyphenation off, so no word of --help is split across lines.
export LC_ALL=C.UTF-8 MANWIDTH=100 MANROFFOPT=-rHY=0
unset LANGUAGE

warnings="$(man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
if [ -n "$warnings" ]; then
  echo "man --warnings: $warnings" >&2
  exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS '"EXIT STATUS"' FILES; do
  grep -q "^\.SH $section\$" "$page" || { echo "no section $section" >&2; exit 1; }
done

see_also="$(sed -n '/^\.SH "SEE ALSO"$/,/^\.SH /p' "$page")"
grep -qE "^\.BR $other \(1\),?\$" <<<"$see_also" ||
  { echo "SEE ALSO does not name $other(1)" >&2; exit 1; }

# Every line of --help (a command and its description as two) is in the rendered page, which
# refills paragraphs: both are compared with every run of white space made one space.
squeeze() { tr -s ' \t\n' '   ' | sed 's/^ //; s/ $//'; }
rendered="$(man -E UTF-8 -l "$page" 2>/dev/null | col -bx | squeeze)"
missing=0
while IFS= read -r line; do
  line="$(printf '%s' "$line" | squeeze)"
  line="${line#Exit status: }"
  case "$line" in "" | Usage:* | Options: | Arguments:) continue ;; esac
  if [[ "$rendered" != *"$line"* ]]; then
    echo "not in the manual page: $line" >&2
    missing=1
  fi
done < <("$program" --help | sed 's/^\(  *[^ ].*[^ ]\)   *\([^ ]\)/\1\n\2/')
[ "$missing" = 0 ]
