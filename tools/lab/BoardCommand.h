#pragma once

// `fruit-lab board (--level N | --map FILE.tmx --rules FILE.plist) --seed S [--data DIR]
// [--moves LIST] [--json]`: plays a level headless, one move of LIST after the other (each
// followed by the board coming to rest), and prints the final state. argv holds the words
// after "board" (argc of them). Returns the process exit status.
int runBoard(int argc, char** argv);
