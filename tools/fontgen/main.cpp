// fruit-fontgen: writes a bitmap font (text .fnt and one PNG page) from a TTF, with a fill
// gradient, an outline and a drop shadow, for labels that must read on a busy board.
// `fruit-fontgen --help` lists the options.
#include "FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Options.h"

namespace {

// The lower-case x stands next to the plus sign instead of in the alphabet at the end. A repeat
// would do no harm, as asciiCodePoints keeps one of each character.
const char* const kDefaultChars =
    " 0123456789+x/:%-.!,ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwyz";

// The setters made by optionTable write straight into this object through references and pointers,
// so it must stay in place for as long as the table is in use. A field whose option is not given
// keeps the default set here.
struct Options {
    std::string font;
    std::string out;
    std::string chars = kDefaultChars;
    int pageWidth = 512;
    fontgen::GlyphStyle style;
};

// Takes exactly six hex digits and packs them with red highest: "ff8000" becomes 0xff8000. A
// leading #, a 0x prefix, a sign or a short form such as "f80" gives nullopt.
std::optional<std::uint32_t> parseColour(std::string_view text) {
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
        return std::nullopt;
    }
    // The copy into a string gives strtoul the terminating zero that a string_view lacks. After
    // the check above the conversion cannot fail, and six digits fit in 32 bits.
    return static_cast<std::uint32_t>(std::strtoul(std::string(text).c_str(), nullptr, 16));
}

// A colour RRGGBB into each of `targets`.
toolkit::OptionSetter setColour(std::initializer_list<std::uint32_t*> targets) {
    // The pointers are copied into a vector because the array behind an initializer_list ends with
    // the caller's expression, while the setter lives on in the table. An empty string means
    // success, and no target is touched before the text has parsed.
    return [targets = std::vector<std::uint32_t*>(targets)](std::string_view text) -> std::string {
        const std::optional<std::uint32_t> colour = parseColour(text);
        if (!colour) return "takes a colour RRGGBB";
        for (std::uint32_t* target : targets) *target = *colour;
        return {};
    };
}

// --fill sets both ends of the gradient and --fill2 the bottom alone, so whichever setter runs
// last decides the bottom colour. The outline and the shadow share one option and therefore one
// colour.
toolkit::OptionTable optionTable(Options& o) {
    using toolkit::setNumber;
    using toolkit::setText;
    fontgen::GlyphStyle& style = o.style;
    return {
        .program = "fruit-fontgen",
        .synopsis = "--font FILE.ttf --out BASE [--size N] [--outline N] [--shadow N]\n"
                    "                     [--fill RRGGBB] [--fill2 RRGGBB] [--outline-colour RRGGBB]\n"
                    "                     [--chars TEXT] [--page-width N]",
        .about = "Writes BASE.fnt and BASE.png: a bitmap font of the TTF's glyphs of TEXT.\n",
        .options = {
            {"--font", "FILE.ttf", "the TrueType font to render (required)", setText(o.font)},
            {"--out", "BASE", "the output files' path without extension (required)", setText(o.out)},
            {"--size", "N", "the font size in pixels (4 to 512)", setNumber(style.size, 4, 512, "a whole number 4 to 512")},
            {"--outline", "N", "the outline width in pixels (0 to 32)",
             setNumber(style.outline, 0, 32, "a whole number 0 to 32")},
            {"--shadow", "N", "the drop shadow's offset in pixels (0 to 32)",
             setNumber(style.shadow, 0, 32, "a whole number 0 to 32")},
            {"--fill", "RRGGBB", "the fill colour (top and bottom)", setColour({&style.fillTop, &style.fillBottom})},
            {"--fill2", "RRGGBB", "the fill's bottom colour (a gradient from --fill)", setColour({&style.fillBottom})},
            {"--outline-colour", "RRGGBB", "the outline's and the shadow's colour",
             setColour({&style.outlineColour, &style.shadowColour})},
            {"--chars", "TEXT", "the characters to render (printable ASCII)", setText(o.chars)},
            {"--page-width", "N", "the page's width in pixels (16 to 4096)",
             setNumber(o.pageWidth, 16, 4096, "a whole number 16 to 4096")},
        },
    };
}

// Only ASCII is needed by the game's counters; other bytes are refused rather than guessed.
std::optional<std::u32string> asciiCodePoints(const std::string& text) {
    std::u32string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7e) {
            return std::nullopt;
        }
        // Keeps the first of each character in the order given, so "ABBA" yields "AB". The linear
        // search stays cheap because at most 95 different characters can pass the range check. An
        // empty text yields an empty list, not nullopt.
        if (out.find(c) == std::u32string::npos) {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    // The program name is skipped. A status coming back means the run ends here; otherwise opt has
    // been filled in. Status 2 stands for wrong usage here, and 1 below for a failure while
    // working.
    if (const std::optional<int> status = toolkit::readCommandLine(optionTable(opt), argc - 1, argv + 1, 2)) {
        return *status;
    }
    if (opt.font.empty() || opt.out.empty()) {
        std::fprintf(stderr, "fruit-fontgen: --font and --out are required\n");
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
    // render and save both report by text, where empty means success. Saving is tried only after a
    // render without error, so the first failure is the one printed.
    std::string error = atlas.render(opt.font, *chars, opt.style);
    if (error.empty()) {
        error = atlas.save(opt.out, opt.pageWidth);
    }
    // Shuts the library down before the error is looked at, so that success and failure both pass
    // through it. The message is held in a string of its own and can still be printed afterwards.
    TTF_Quit();
    if (!error.empty()) {
        std::fprintf(stderr, "fruit-fontgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
