/*
 * Pairs material tags with a stack and turns underline pairs into records.
 * MaterialTagParser::Parse finds the tags and the range between them, MaterialTag::Parse reads the
 * name and attributes of the opening tag, and UnderlineInfo::SetAttribute converts each value.
 */
#include "src/components/text/MaterialTagParser.h"

#include "platform/engine/text/ColorUtility.h"
#include "platform/engine/text/Culture.h"

namespace components {

const engine::Regex MaterialTag::tagRegex(u"<material=([^>\\s]+)([^>]*)>");
const engine::Regex MaterialTag::attributeRegex(u"(\\w+)=([^\\s]+)");
const engine::Regex MaterialTagParser::materialTagRegex(u"</*material[^>]*>");

void UnderlineInfo::SetAttribute(std::u16string_view key, std::u16string_view value) {
    if (key == u"c") {
        engine::ColorUtility::TryParseHtmlString(value, color);
    } else if (key == u"h") {
        thickness = engine::Culture::ParseFloat(value);
    } else if (key == u"x") {
        offsetX = engine::Culture::ParseFloat(value);
    } else if (key == u"y") {
        offsetY = engine::Culture::ParseFloat(value);
    } else if (key == u"a") {
        alpha = engine::Culture::ParseFloat(value);
    }
}

std::unique_ptr<TagInfo> MaterialTag::Parse() const {
    // For "<material=underline c=red h=2>" group 1 is "underline" and group 2 is " c=red h=2",
    // which attributeRegex splits into c with red and h with 2.
    const auto tag = tagRegex.FindFirst(tagText);
    if (!tag) return nullptr;
    const std::u16string& name = tag->groups[1];
    if (name.starts_with(u'#')) return nullptr;
    const auto attributes = attributeRegex.FindAll(tag->groups[2]);
    if (name != u"underline") return nullptr;
    auto underline = std::make_unique<UnderlineInfo>();
    underline->startIndex = startIndex;
    underline->endIndex = endIndex;
    for (const auto& attribute : attributes) underline->SetAttribute(attribute.groups[1], attribute.groups[2]);
    return underline;
}

const std::vector<std::unique_ptr<TagInfo>>& MaterialTagParser::Parse(std::u16string_view text) {
    openTags.clear();
    results.clear();
    for (const auto& match : materialTagRegex.FindAll(text)) {
        if (match.groups[0] != closingTag) {
            // Tags that will give no record are pushed as well, so that their closing tags do not
            // pop an outer tag.
            openTags.push_back({match.groups[0], match.index + match.length, 0});
            continue;
        }
        if (openTags.empty()) continue;
        MaterialTag tag = std::move(openTags.back());
        openTags.pop_back();
        // In "<material=underline>ab</material>" the opening tag is 20 units long, so startIndex
        // is 20; the closing tag is at 22, so endIndex is 21. With nothing enclosed endIndex would
        // be 19, below startIndex, and the pair is dropped.
        tag.endIndex = match.index - 1;
        if (tag.endIndex < tag.startIndex) continue;
        if (auto record = tag.Parse()) results.push_back(std::move(record));
    }
    return results;
}

}  // namespace components
