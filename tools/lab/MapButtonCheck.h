#pragma once

#include <set>
#include <string>

#include "LevelFault.h"

// Every level of the catalogue has its button on the level map: a member "level<N>" in the
// map content's interface file. Reads the file once; a level without a button is one fault.
class MapButtonCheck {
public:
    MapButtonCheck();

    void check(int level, LevelFaults& faults) const;

private:
    std::set<int> m_buttons;
    std::string m_error;  // why the file could not be read; empty when it was
};
