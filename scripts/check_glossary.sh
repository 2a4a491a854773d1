#!/usr/bin/env bash
# Lists every word of the code's identifiers that neither docs/glossary.md (the romanised words),
# docs/code_words.txt (abbreviations, library and format names) nor an English word list knows,
# and fails when there is one. Identifiers are split at underscores, digits and lower-to-upper
# case changes; words of one or two letters are not judged, nor known words joined (below).
# The window tables (src/forms/*.form) give names too: the window's class, its parts, controls,
# groups and fields, and the identifiers of their code lines.
#   bash scripts/check_glossary.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
dict=/usr/share/dict/words
if [ ! -r "$dict" ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends wamerican >/dev/null ||
    { $sudo_cmd apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends wamerican >/dev/null; }
fi
find src -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.form' \) | LC_ALL=C sort |
  perl -e '
use strict;
my ($dict, $glossary, $code) = @ARGV;
my %known;
open my $d, "<", $dict or die "glossary: no word list $dict\n";
# Common words only: a proper noun (Kent, Kabul) would pass romanised words as English.
while (<$d>) { chomp; s/\x27s$//; $known{$_} = 1 if /^[a-z]+$/; }
open my $g, "<", $glossary or die "glossary: no $glossary\n";
while (<$g>) {
  next unless /^\| *([^|]+?) *\|/;
  my $w = $1;
  next if $w eq "word" || $w =~ /^-+$/;
  $known{lc $_} = 1 for grep { length } split /[^A-Za-z]+/, $w;
}
open my $c, "<", $code or die "glossary: no $code\n";
while (<$c>) { s/#.*//; $known{lc $_} = 1 for split " "; }
# A known word, or one or two known words of three letters or more with at most one letter
# before them (n node, e element, s selected, ...) and one after.
sub joined {
  my ($w) = @_;
  return 1 if length($w) >= 4 && $known{$w};
  for my $k (3 .. length($w) - 3) { return 1 if $known{substr($w, 0, $k)} && $known{substr($w, $k)}; }
  return 0;
}
sub known_word {
  my ($w) = @_;
  return 1 if $known{$w};
  for my $cut ([1, 0], [0, 1], [1, 1]) {
    my $core = substr($w, $cut->[0], length($w) - $cut->[0] - $cut->[1]);
    return 1 if joined($core);
  }
  return joined($w);
}
# A window table as the names it declares (the second word of its lines, the first of the
# indented lines of a group) and its code lines; comments, kinds, places and properties are not
# names.
sub table_names {
  my ($text) = @_;
  my (@names, @code);
  for (split /\n/, $text) {
    next if /^#/ || !/\S/;
    if (/^code(?: (.*))?$/) { push @code, $1 // ""; next; }
    my @t = split " ";
    push @names, /^ / ? $t[0] : $t[1] // "";
  }
  return join(" ", @names) . "\n" . join("\n", @code) . "\n";
}
my %where;
local $/;
my @files = split /\n/, <STDIN>;
for my $f (@files) {
  open my $h, "<", $f or next;
  my $s = <$h>;
  $s = table_names($s) if $f =~ /\.form$/;
  # Names only: comments, string and character literals and include lines are not names.
  $s =~ s{//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\x27(?:\\.|[^\x27\\\n])*\x27}{ }gs;
  $s =~ s/^\s*#\s*include[^\n]*//mg;
  for my $id ($s =~ /\b([A-Za-z_][A-Za-z0-9_]*)/g) {
    for my $p (split /[_0-9]+/, $id) {
      $p =~ s/([a-z])([A-Z])/$1 $2/g;
      $p =~ s/([A-Z]+)([A-Z][a-z])/$1 $2/g;
      for my $x (split / /, $p) {
        next if length($x) < 3;
        my $w = lc $x;
        $where{$w} //= "$f: $id" unless known_word($w);
      }
    }
  }
}
my @unknown = sort keys %where;
print "glossary: $_ ($where{$_})\n" for @unknown;
if (@unknown) { print "glossary: ", scalar(@unknown), " words of the names are in neither docs/glossary.md, docs/code_words.txt nor $dict\n"; exit 1; }
print "glossary: every word of the names is known\n";
' "$dict" docs/glossary.md docs/code_words.txt
