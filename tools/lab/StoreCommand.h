#pragma once

// `fruit-lab store --data DIR [--json]`: prints every plain key and every encoded slot of the
// player store in DIR (slots raw and decoded, marker checked).
// `fruit-lab store --data DIR --set KEY=VALUE [--set ...]`: changes plain keys, for testing
// levels out of order. Encoded slots cannot be set this way.
// argv holds the words after "store" (argc of them). Returns the exit status: 0 done, 1 the
// folder or store is missing or a --set was refused (nothing is changed then), 2 bad usage.
int runStore(int argc, char** argv);
