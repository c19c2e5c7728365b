#pragma once

#include <optional>
#include <string>
#include <vector>

// The content of one help page, as its file holds it: a title, a picture's file name and paragraphs of
// text, all in English (the page localises them).
struct HelpPage {
    std::string title;
    std::string picture;
    std::vector<std::string> paragraphs;

    // Parses a page file: a JSON object with the strings "title" and "picture" and "text", an array of
    // strings. Anything else is refused with the reason in `error`.
    static std::optional<HelpPage> parse(const std::string& json, std::string& error);
};

// The help pages shipped with the game: for each number n from 1 to 100 whose file "HELP_PAGE_n.json" is
// shipped and reads as a page, a maker of that page in the screen group "GameHelp" under "HELP_PAGE_n".
// A file that does not read as a page is logged with its reason and left out.
void registerShippedHelpPages();
