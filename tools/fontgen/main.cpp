// fruit-fontgen: writes a bitmap font (text .fnt and one PNG page) from a TTF, with a fill
// gradient, an outline and a drop shadow, for labels that must read on a busy board.
//
//   fruit-fontgen --font FILE.ttf --out BASE [--size N] [--outline N] [--shadow N]
//                 [--fill RRGGBB] [--fill2 RRGGBB] [--outline-colour RRGGBB]
//                 [--chars TEXT] [--page-width N]
#include "FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

const char* const kDefaultChars =
    " 0123456789+x/:%-.!,ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwyz";

struct Options {
    std::string font;
    std::string out;
    std::string chars = kDefaultChars;
    int pageWidth = 512;
    fontgen::GlyphStyle style;
};

std::optional<std::uint32_t> parseColour(const std::string& text) {
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

std::optional<int> parseCount(const std::string& text, int low, int high) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Only ASCII is needed by the game's counters; other bytes are refused rather than guessed.
std::optional<std::u32string> asciiCodePoints(const std::string& text) {
    std::u32string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7e) {
            return std::nullopt;
        }
        if (out.find(c) == std::u32string::npos) {
            out.push_back(c);
        }
    }
    return out;
}

bool parseArgs(int argc, char** argv, Options& opt, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (i + 1 >= argc) {
            error = "missing value after " + key;
            return false;
        }
        const std::string value = argv[++i];
        std::optional<int> count;
        std::optional<std::uint32_t> colour;
        if (key == "--font") {
            opt.font = value;
        } else if (key == "--out") {
            opt.out = value;
        } else if (key == "--chars") {
            opt.chars = value;
        } else if (key == "--size" && (count = parseCount(value, 4, 512))) {
            opt.style.size = *count;
        } else if (key == "--outline" && (count = parseCount(value, 0, 32))) {
            opt.style.outline = *count;
        } else if (key == "--shadow" && (count = parseCount(value, 0, 32))) {
            opt.style.shadow = *count;
        } else if (key == "--page-width" && (count = parseCount(value, 16, 4096))) {
            opt.pageWidth = *count;
        } else if (key == "--fill" && (colour = parseColour(value))) {
            opt.style.fillTop = *colour;
            opt.style.fillBottom = *colour;
        } else if (key == "--fill2" && (colour = parseColour(value))) {
            opt.style.fillBottom = *colour;
        } else if (key == "--outline-colour" && (colour = parseColour(value))) {
            opt.style.outlineColour = *colour;
            opt.style.shadowColour = *colour;
        } else {
            error = "bad option or value: " + key + " " + value;
            return false;
        }
    }
    if (opt.font.empty() || opt.out.empty()) {
        error = "--font and --out are required";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!parseArgs(argc, argv, opt, error)) {
        std::fprintf(stderr, "fruit-fontgen: %s\n", error.c_str());
        return 2;
    }
    const auto chars = asciiCodePoints(opt.chars);
    if (!chars) {
        std::fprintf(stderr, "fruit-fontgen: --chars takes printable ASCII only\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "fruit-fontgen: %s\n", TTF_GetError());
        return 1;
    }
    fontgen::FontAtlas atlas;
    error = atlas.render(opt.font, *chars, opt.style);
    if (error.empty()) {
        error = atlas.save(opt.out, opt.pageWidth);
    }
    TTF_Quit();
    if (!error.empty()) {
        std::fprintf(stderr, "fruit-fontgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
