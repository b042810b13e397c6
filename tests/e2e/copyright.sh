#!/usr/bin/env bash
# The package's copyright file is in Debian's machine-readable format (copyright-format 1.0), as
# tools that collect licences read it: a header naming the format, Files paragraphs each with
# Copyright and License, and every licence they name given in full; the whole tree is under the
# Expat (MIT) licence, with the holder and the text of the tree's LICENSE.
# Arguments: the copyright file, the tree's LICENSE.
set -uo pipefail
fail() { echo "FAIL: $*"; exit 1; }
[ $# -eq 2 ] || fail "usage: copyright.sh <copyright> <LICENSE>"
copyright="$1"
license="$2"
[ -r "$copyright" ] || fail "$copyright cannot be read"
[ -r "$license" ] || fail "$license cannot be read"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Reads the paragraphs (deb822: "Field: value" with continuation lines that start with a space,
# " ." for an empty line of text, paragraphs apart by blank lines). Prints the format's faults,
# one a line, and writes the Files: * paragraph's holder and licence and the Expat text.
awk -v holder="$work/holder" -v spdx="$work/licence" -v text="$work/expat" '
  function fault(message) { print "paragraph " n ": " message; faults++ }
  function finish(    name, count, i, words) {
    if (!open) return
    open = 0
    if (n == 1) {
      if (value["Format"] != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        fault("the header names no copyright-format 1.0 (Format: \"" value["Format"] "\")")
      if ("Files" in value) fault("the header is also a Files paragraph")
    } else if ("Files" in value) {
      # Files and Copyright are lists that may start on the next line.
      if (value["Copyright"] body["Copyright"] == "") fault("Files: " value["Files"] " has no Copyright")
      if (value["License"] == "") fault("Files: " value["Files"] " has no License")
      else if (body["License"] == "") {
        # Short names are case-insensitive and joined by "or" and "and" ("GPL-2+ or Expat"); an
        # exception belongs to its name ("GPL-3+ with Bison exception").
        count = split(tolower(value["License"]), words, /,?[ \t]+(or|and)[ \t]+/)
        for (i = 1; i <= count; i++) wanted[words[i]] = n
      }
      if (value["Files"] == "*") {
        print value["Copyright"] > holder
        print value["License"] > spdx
      }
    } else if ("License" in value) {
      name = tolower(value["License"])
      if (body["License"] == "") fault("License: " value["License"] " gives no text")
      if (name in given) fault("License: " value["License"] " is given twice")
      given[name] = body["License"]
    } else {
      fault("neither a Files nor a License paragraph")
    }
    delete value
    delete body
    fields = 0
  }
  /^#/ { next }
  /^[ \t]*$/ { finish(); next }
  !open { n++; open = 1 }
  /^[ \t]/ {
    if (!fields) { fault("a continuation line opens the paragraph"); next }
    line = $0
    sub(/^[ \t]/, "", line)
    if (line == ".") line = ""
    body[field] = body[field] line "\n"
    next
  }
  {
    if (!match($0, /^[!-9;-~]+:/)) { fault("not a field: " $0); next }
    field = substr($0, 1, RLENGTH - 1)
    if (field in value) fault(field " is given twice")
    rest = substr($0, RLENGTH + 1)
    sub(/^[ \t]+/, "", rest)
    sub(/[ \t]+$/, "", rest)
    value[field] = rest
    body[field] = ""
    fields++
  }
  END {
    finish()
    if (n == 0) fault("the file is empty")
    for (name in wanted)
      if (!(name in given)) {
        n = wanted[name]
        fault("the licence " name " is named but never given")
      }
    printf "%s", given["expat"] > text
    exit (faults > 0)
  }
' "$copyright" >"$work/faults"
if [ -s "$work/faults" ]; then
  echo "FAIL: $copyright is not in the machine-readable format:"
  head -n 10 "$work/faults"
  exit 1
fi

[ "$(cat "$work/licence" 2>/dev/null)" = Expat ] ||
  fail "$copyright puts the tree (Files: *) under \"$(cat "$work/licence" 2>/dev/null)\", not Expat"
# LICENSE: a title, "Copyright (c) <year> <holder>", then the licence's text.
notice=$(grep -m 1 '^Copyright (c) ' "$license") || fail "$license names no copyright holder"
[ "$(cat "$work/holder")" = "${notice#Copyright (c) }" ] ||
  fail "$copyright names the holder \"$(cat "$work/holder")\", $license \"${notice#Copyright (c) }\""
sed -n '/^Copyright (c) /,$p' "$license" | sed '1d' | sed '/./,$!d' >"$work/wanted"
if ! diff -u "$work/wanted" "$work/expat" >"$work/diff"; then
  echo "FAIL: the Expat text of $copyright is not that of $license:"
  cat "$work/diff"
  exit 1
fi
grep -q 'Permission is hereby granted, free of charge' "$work/expat" ||
  fail "$license does not hold the MIT licence's text"
echo "PASS"
