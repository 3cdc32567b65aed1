// The character entities that HTML to text decodes once the tags are gone, in the order they
// are decoded: "&amp;" comes after "&lt;" and "&gt;", so escaped markup stays text.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace trelvo2::commands {

struct HtmlEntity {
  std::string_view name;  // lower case, as it must occur for any case of it to be decoded
  std::string_view replacement;
};

inline constexpr std::array<HtmlEntity, 7> kHtmlEntities = {{
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&amp;", "&"},
    {"&quot;", "\""},
    {"&reg;", "(R)"},
    {"&copy;", "(C)"},
    {"&nbsp;", " "},
}};

// When text holds the entity as written, replaces each occurrence in any letter case, left to
// right and going on after each, in place.
void decodeEntity(std::string& text, const HtmlEntity& entity);

}  // namespace trelvo2::commands
