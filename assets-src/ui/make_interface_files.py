#!/usr/bin/env python3
# Writes the screens' and dialogs' interface files and the armatures into Resources/ (run from
# the repository root: python3 assets-src/ui/make_interface_files.py). The files are committed;
# edit the scripts in screens/ (one per area, each on its own) and run again rather than
# editing the output by hand.
import glob, os, runpy, sys
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
for script in sorted(glob.glob(os.path.join(here, 'screens', '*.py'))):
    runpy.run_path(script)
