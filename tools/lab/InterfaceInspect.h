#pragma once

#include <filesystem>
#include <string>

// Inspector printers for our JSON formats: the file as the readers understood it (defaults
// filled in, key frames sorted, picture names resolved), with the reader's warnings.
// Signatures as InspectPrinter (InspectCommand.h).

// An interface file (.ccbi): its timelines and node tree; nested files are named, not followed.
bool printInterfaceFile(const std::filesystem::path& file, std::string& json, std::string& error);
// A .csb file: a layout or a skeletal animation, told apart by its "format" member.
bool printCsbFile(const std::filesystem::path& file, std::string& json, std::string& error);
