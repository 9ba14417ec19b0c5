/*
 * Keeps one table for the whole program, from a font's address to the texts using it, and passes a
 * rebuilt font texture on to them. The table holds references that can outlive their texts, so
 * readers skip dead entries and UntrackText removes them.
 */
#include "platform/engine/text/TextFontRegistry.h"

#include <algorithm>
#include <map>

#include "platform/engine/core/Object.h"
#include "platform/engine/text/Text.h"

namespace engine {

namespace {
// By font identity; entries of destroyed texts read as absent.
std::map<const Font*, std::vector<Ref<Text>>>& Tracked() {
    static std::map<const Font*, std::vector<Ref<Text>>> tracked;
    return tracked;
}

bool& RebuildForFontRemoved() {
    static bool removed = false;
    return removed;
}
}  // namespace

void TextFontRegistry::TrackText(Text& text) {
    const Font* font = text.font().get();
    if (!font) return;
    auto& texts = Tracked()[font];
    // Tracking a text twice leaves one entry, so it is notified once.
    if (std::none_of(texts.begin(), texts.end(), [&](const Ref<Text>& t) { return t.Get() == &text; }))
        texts.emplace_back(&text);
}

void TextFontRegistry::UntrackText(Text& text) {
    auto& tracked = Tracked();
    // Searches the lists of all fonts, so it does not matter which font the text names now. Lists
    // left empty are dropped.
    for (auto it = tracked.begin(); it != tracked.end();) {
        std::erase_if(it->second, [&](const Ref<Text>& t) { return !t.Get() || t.Get() == &text; });
        it = it->second.empty() ? tracked.erase(it) : std::next(it);
    }
}

std::vector<Text*> TextFontRegistry::TextsOf(const Font* font) {
    std::vector<Text*> texts;
    auto found = Tracked().find(font);
    if (found == Tracked().end()) return texts;
    for (const Ref<Text>& text : found->second)
        if (Text* live = text.Get()) texts.push_back(live);
    return texts;
}

std::optional<TextFontRegistry::Operation> TextFontRegistry::FindNonPublicStatic(std::string_view name) {
    if (name != "RebuildForFont" || RebuildForFontRemoved()) return std::nullopt;
    return Operation{"void RebuildForFont(Font)", &RebuildForFont};
}

void TextFontRegistry::SetRebuildForFontRemoved(bool removed) { RebuildForFontRemoved() = removed; }

void TextFontRegistry::RebuildForFont(Font* font) {
    // TextsOf returns its own vector, so tracking or untracking during the calls does not disturb
    // this loop.
    for (Text* text : TextsOf(font)) text->FontTextureChanged();
}

}  // namespace engine
