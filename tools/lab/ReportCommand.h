#pragma once

// fruit-lab report [--runs K] [--seed S] [--jobs J] [--no-boards] OUT/: the balance report of
// all 120 levels (validator result, bot figures, designed curve) as OUT/levels.json and the
// page OUT/index.html with its plots, and a contact sheet of the starting boards.
int runReport(int argc, char** argv);
