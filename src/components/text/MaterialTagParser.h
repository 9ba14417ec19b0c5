#pragma once
// The material tags of a text, paired into records of the stretches they enclose. Any match of
// "</*material[^>]*>" other than the exact closing tag "</material>" opens a tag; a closing tag
// pops the latest open one. A pair that encloses nothing, an opening tag never closed and a
// closing tag with nothing open give no record; neither does a material name other than
// "underline" (case-sensitive) or one starting with "#". Records come in the order of their
// closing tags, so an inner pair before the outer one. Indices count UTF-16 code units.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/text/Regex.h"

namespace components {

enum class TagKind : std::int32_t { None = 0, Underline = 1 };

class TagInfo {
public:
    virtual ~TagInfo() = default;

    // The first enclosed character, just after the opening tag, and the last one, just before
    // the closing tag.
    std::int32_t startIndex = 0;
    std::int32_t endIndex = 0;

    virtual TagKind GetKind() const = 0;
    virtual void SetAttribute(std::u16string_view key, std::u16string_view value) = 0;
};

class UnderlineInfo : public TagInfo {
public:
    engine::Color color{1, 1, 1, 1};
    float alpha = 1;
    float thickness = 1;
    float offsetX = 0;
    float offsetY = 0;

    TagKind GetKind() const override { return TagKind::Underline; }
    // Keys, exactly: "c" an HTML colour into color (one that does not parse leaves the parser's
    // (0, 0, 0, 0)); "h", "x", "y", "a" numbers of the current culture into thickness, offsetX,
    // offsetY and alpha (0 when they do not parse). Other keys are ignored.
    void SetAttribute(std::u16string_view key, std::u16string_view value) override;
};

class MaterialTag {
public:
    static const engine::Regex tagRegex;
    static const engine::Regex attributeRegex;

    std::u16string tagText;
    std::int32_t startIndex = 0;
    std::int32_t endIndex = 0;

    // The record of the pair, or null.
    std::unique_ptr<TagInfo> Parse() const;
};

class MaterialTagParser {
public:
    static const engine::Regex materialTagRegex;
    static constexpr std::u16string_view closingTag = u"</material>";

    // The parser's own list, valid until the next run.
    const std::vector<std::unique_ptr<TagInfo>>& Parse(std::u16string_view text);

private:
    std::vector<MaterialTag> openTags;
    std::vector<std::unique_ptr<TagInfo>> results;
};

}  // namespace components
