# Writes every fenced shell block of the Markdown files it reads (a fence whose info string
# begins with "sh": "```sh", "```sh run", "```sh root") to a file of its own in the folder
# `out`, without the fence's indentation, and prints one line a block:
# FILE:LINE<TAB>INFO STRING<TAB>BLOCK FILE. A fence may be indented, as in a list item; the
# block ends at a fence of the same indentation. tests/docs/run_doc_commands.sh and
# tests/packaging/deb_test.sh read the documents' commands through it.
# Usage: awk -v out=DIR -f tests/docs/extract_blocks.awk FILE.md...
FNR == 1 { inside = 0 }
!inside && match($0, /^ *```/) {
  indent = RLENGTH - 3
  info = substr($0, RLENGTH + 1)
  sub(/[ \t]+$/, "", info)
  if (info == "sh" || info ~ /^sh[ \t]/) {
    inside = 1
    blocks++
    block = out "/" blocks ".sh"
    printf "" > block
    printf "%s:%d\t%s\t%s\n", FILENAME, FNR, info, block
  }
  next
}
inside {
  if ($0 ~ ("^" sprintf("%" indent "s", "") "```[ \t]*$")) {
    inside = 0
    close(block)
    next
  }
  line = $0
  if (substr(line, 1, indent) ~ /^ *$/) line = substr(line, indent + 1)
  print line > block
}
END {
  if (inside) {
    printf "%s: a fenced block is not closed\n", FILENAME > "/dev/stderr"
    exit 1
  }
}
