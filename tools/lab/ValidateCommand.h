#pragma once

// fruit-lab validate [--level N]: checks levels 1 to 120 (or one) before a player meets
// them; one line per fault, exit status 1 when there is any.
int runValidate(int argc, char** argv);
