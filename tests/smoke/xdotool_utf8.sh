# Sourced by the real-window tests that type text: xdotool reads the text it types in the
# character set of the locale, and refuses a multi-byte letter like ä under C or with LANG
# unset. The scripts' texts are UTF-8, so xdotool reads them as such, whatever locale the suite
# runs in; the program under test keeps the caller's locale.
xdotool() { LC_ALL=C.UTF-8 command xdotool "$@"; }
