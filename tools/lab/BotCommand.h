#pragma once

// fruit-lab bot --level N|--all --runs K --seed S [--jobs J] [--policy greedy|hint] [--json]:
// plays levels headless through the real board and prints each level's figures.
int runBot(int argc, char** argv);
