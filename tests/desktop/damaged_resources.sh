# Sourced by the tests that run the game on damaged content. damaged_copy RESOURCES DIR FILE...
# makes DIR a copy of RESOURCES made of links, except each FILE (a path inside it), which is a
# real copy the caller may damage.
damaged_copy() {
    local resources=$1 dir=$2
    shift 2
    rm -rf "$dir"
    mkdir -p "$(dirname "$dir")"
    cp -as "$resources" "$dir"
    for file in "$@"; do
        rm "$dir/$file"
        cp "$resources/$file" "$dir/$file"
    done
}
