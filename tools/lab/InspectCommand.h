#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// `fruit-lab inspect FILE`: prints FILE as JSON on stdout, chosen by its extension. On a file
// that cannot be read it prints the reason on stderr and returns 1.
// argv holds the words after "inspect" (argc of them). Returns the process exit status.
int runInspect(int argc, char** argv);

// A printer turns one file into JSON text; on failure it returns false with the reason in
// `error`. `file` is the path as given on the command line.
using InspectPrinter = bool (*)(const std::filesystem::path& file, std::string& json,
                                std::string& error);

// One kind of file the inspector knows: the extension (lower case, with the dot) and its
// printer. Other file kinds join with one row in kInspectFormats (InspectCommand.cpp).
struct InspectFormat {
    std::string_view extension;
    InspectPrinter print;
};
