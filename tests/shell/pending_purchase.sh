#!/bin/bash
# A purchase whose reply the store holds back until the next start (--pending-purchases) is
# credited once at that start; the same reply delivered again credits nothing, and a paid
# purchase without a request is credited once.
set -euo pipefail
fruit=$1
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
pending="$dir/data/DesktopStore.pending"
run() {  # DUMP SCRIPT [OPTIONS...]
    local dump=$1 script=$2
    shift 2
    "$fruit" --headless --data "$dir/data" --script "$script" --dump-state "$dump" "$@" > "$dump.log" 2>&1 \
        || { echo "the run failed:"; tail -5 "$dump.log"; exit 1; }
}
check() {  # DUMP GEMS LEDGER
    python3 - "$@" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
slot = next(s for s in state["store"]["slots"] if s["name"] == "STORE_INFO")
gems = dict(part.split("|") for part in slot["value"].split(";") if part)["2"]
ledger = state["store"]["keys"].get("PurchaseLedger")
assert (gems, ledger) == (sys.argv[2], sys.argv[3]), "gems %s, ledger %s" % (gems, ledger)
PY
}

run "$dir/1.json" "$here/pending_purchase.txt" --pending-purchases
check "$dir/1.json" 800 "2;1|4;"
grep -q '"eventcode\\":\\"buyGoods\\",\\"info\\":\\"4\\",\\"order\\":\\"1\\",\\"to_be_called\\":\\"BuyCallBack\\",\\"to_group\\":\\"PurchaseLedger\\"' "$dir/1.json" \
    || { echo "no request for pack 4 with its order from the ledger's group"; exit 1; }
[ "$(wc -l < "$pending")" -eq 1 ] || { echo "the store holds no pending reply"; exit 1; }
held=$(cat "$pending")

printf 'until scene GameMainLayer 5\nwait 0.5\n' > "$dir/start.txt"
run "$dir/2.json" "$dir/start.txt"
check "$dir/2.json" 6800 "2;"
[ ! -e "$pending" ] || { echo "the pending reply was not taken"; exit 1; }

# A store that delivers the purchase again, and one it never saw requested (no order).
printf '%s\n%s\n' "$held" \
    '{"to_group":"PurchaseLedger","calling_method_name":"BuyCallBack","calling_method_params":{"buyCallBack":{"resultCode":1,"sku":6}}}' \
    > "$pending"
run "$dir/3.json" "$dir/start.txt"
check "$dir/3.json" 7800 "2;"
grep -q "order 1 was paid already" "$dir/3.json.log" || { echo "the repeat was not recognised"; exit 1; }
grep -q "a paid purchase of pack 6 without a request" "$dir/3.json.log" || { echo "no unrequested line"; exit 1; }
echo "pending purchase credited once: ok"
