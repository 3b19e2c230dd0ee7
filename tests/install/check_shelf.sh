#!/usr/bin/env bash
# The shelf's rules on shelves of our own: a shelf of three quizzes installs each folder
# and one menu entry each, named and pointing where they should after an install to
# another prefix; a malformed shelf stops the configure with its line and what is wrong.
# Usage: check_shelf.sh SOURCE_DIR
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
for folder in alfa beta-gama delta_2; do
    mkdir -p "$scratch/data/$folder"
    for file in body.txt slepamapa.bmp cela.bmp; do echo "$folder" >"$scratch/data/$folder/$file"; done
done
# Configures the shelf given as text; prints what CMake said.
configure() {
    printf '%b' "$1" >"$scratch/shelf.tsv"
    rm -rf "$scratch/build"
    "${CMAKE:-cmake}" -S "$source/tests/install/shelf" -B "$scratch/build" \
        -DKOLVARA_SOURCE_DIR="$source" -DSHELF="$scratch/shelf.tsv" -DDATA="$scratch/data" 2>&1
}

# A good shelf, with CRLF line ends on one line and markup in a title.
configure '# quizzes\nalfa\tAlfa: mestá\tKvíz alfa\n\nbeta-gama\tBeta & Gama <mestá>\tKvíz beta\r\ndelta_2\tDelta\tKvíz delta\n' \
    >"$scratch/configure.log" || { cat "$scratch/configure.log"; exit 1; }
DESTDIR=$scratch/root "${CMAKE:-cmake}" --install "$scratch/build" --prefix /opt/elsewhere >/dev/null
share=$scratch/root/opt/elsewhere/share
id=io.github.kolvara.Kolvara
entries=$(cd "$share/applications" && ls)
[[ $entries == "$id.alfa.desktop"$'\n'"$id.beta_gama.desktop"$'\n'"$id.delta_2.desktop" ]] ||
    fail "the entries are: $entries"
# entry NAME TITLE FOLDER COMMENT
entry() {
    local desktop=$share/applications/$1
    [[ -f $desktop ]] || return 0
    desktop-file-validate "$desktop" || fail "desktop-file-validate $1"
    grep -qxF "Name=$2" "$desktop" || fail "$1: no Name=$2"
    grep -qxF "Path=/opt/elsewhere/share/kolvara/$3" "$desktop" || fail "$1: no Path= of $3"
    grep -qxF "Comment=$4" "$desktop" || fail "$1: no Comment=$4"
    cmp -s "$share/kolvara/$3/body.txt" "$scratch/data/$3/body.txt" || fail "$3/body.txt not installed"
}
entry "$id.alfa.desktop" "Kolvara – Alfa: mestá" alfa "Kvíz alfa"
entry "$id.beta_gama.desktop" "Kolvara – Beta & Gama <mestá>" beta-gama "Kvíz beta"
entry "$id.delta_2.desktop" "Kolvara – Delta" delta_2 "Kvíz delta"
grep -qF '<li>Beta &amp; Gama &lt;mestá></li>' "$scratch/build/items.xml" ||
    fail "the metainfo's list: $(cat "$scratch/build/items.xml")"

# Malformed shelves: the text, then what the message must say.
bad=(
    'alfa\tAlfa\n' 'shelf.tsv:1: three columns separated by tabs expected'
    '# x\nalfa\tA\tB\tC\n' 'shelf.tsv:2: three columns separated by tabs expected'
    'Alfa\tA\tB\n' "the folder 'Alfa' must be lower-case letters"
    '2alfa\tA\tB\n' "the folder '2alfa' must be lower-case letters"
    'alfa\tA\tB\nalfa\tC\tD\n' "shelf.tsv:2: the folder 'alfa' is on the shelf already"
    'alfa\t\tB\n' 'shelf.tsv:1: the title and the comment must not be empty'
    'alfa\tA\tB\nchyba\tC\tD\n' 'shelf.tsv:2: .*/chyba/body.txt does not exist'
    '# nothing\n\n' 'lists no quiz'
    'alfa\tA; B\tC\n' 'a semicolon is not allowed'
)
for ((k = 0; k < ${#bad[@]}; k += 2)); do
    if said=$(configure "${bad[k]}"); then
        fail "the shelf '${bad[k]}' was accepted"
    elif ! grep -q "${bad[k + 1]}" <<<"$(tr -s ' \n' ' ' <<<"$said")"; then
        fail "the shelf '${bad[k]}' gave no '${bad[k + 1]}':"$'\n'"$said"
    fi
done

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
echo "the shelf's rules hold"
