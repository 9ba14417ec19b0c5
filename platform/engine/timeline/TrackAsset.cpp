/*
 * Keeps the tables of track and clip types and converts tracks to and from JSON. Registration
 * stores an entry under its name and binds the C++ type to that name, so a file's "type" text
 * leads to a factory and a live object leads back to its name and fields. Read checks the track's
 * shape, makes the track and hands each clip to ReadClip, which fills the asset through its
 * registered fields; Write walks the same fields the other way.
 */
#include "platform/engine/timeline/TrackAsset.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "platform/engine/core/JsonKinds.h"
#include "platform/engine/core/TypeTable.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Built on first use, so a registration finds its table however early it runs.
TypeTable<TrackTypes::Entry>& Tracks() {
    static TypeTable<TrackTypes::Entry> tracks;
    return tracks;
}

TypeTable<ClipTypes::Entry>& Clips() {
    static TypeTable<ClipTypes::Entry> clips;
    return clips;
}

// Without this check a misspelt key such as "strat" would pass unnoticed and the clip would start
// at 0.
void RefuseUnknownKeys(const Json& json, std::initializer_list<std::string_view> keys, const char* what) {
    for (const auto& item : json.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            throw std::invalid_argument(std::string("unknown ") + what + " key '" + item.key() + "'");
        }
    }
}

// The result refers to text inside the JSON value, so it is valid only while that value lives
// unchanged.
const std::string& RequireType(const Json& json, const char* what) {
    auto type = json.find("type");
    if (type == json.end() || !type->is_string()) throw std::invalid_argument(std::string("a ") + what + " needs a \"type\" text");
    return type->get_ref<const std::string&>();
}

// A clip's start or duration: a number of seconds, not negative.
double Seconds(const Json& clip, const char* key) {
    auto found = clip.find(key);
    // A missing key counts as 0. A clip without a duration has an empty range, [start, start), and
    // is never active.
    if (found == clip.end()) return 0;
    const double seconds = FieldCodec<double>::Read(*found, ReferenceResolver::None());
    if (seconds < 0) throw std::invalid_argument(std::string("a clip's \"") + key + "\" must not be negative, got " + found->dump());
    return seconds;
}

TimelineClip ReadClip(const Json& json, const TrackTypes::Entry& track, const ReferenceResolver& resolver) {
    if (!json.is_object()) throw std::invalid_argument("a clip must be a JSON object, not " + std::string(JsonTypeName(json)));
    RefuseUnknownKeys(json, {"type", "start", "duration", "fields"}, "clip");
    const std::string& type = RequireType(json, "clip");
    // Compared with the track's declaration before the lookup, so a registered type on the wrong
    // kind of track is refused too, with a message naming the type it carries.
    if (type != track.declaration.clipType) {
        throw std::invalid_argument("a " + track.typeName + " carries " + track.declaration.clipType + " clips, not " + type);
    }
    const ClipTypes::Entry* entry = ClipTypes::Find(type);
    if (!entry) throw std::invalid_argument("unknown clip type '" + type + "'");
    TimelineClip clip;
    clip.start = Seconds(json, "start");
    clip.duration = Seconds(json, "duration");
    clip.asset = entry->factory();
    auto fields = json.find("fields");
    // Fields the file does not name keep the values the factory's new asset has.
    if (fields == json.end()) return clip;
    if (!fields->is_object()) throw std::invalid_argument("\"fields\" must be an object, not " + std::string(JsonTypeName(*fields)));
    for (const auto& item : fields->items()) {
        const ClipTypes::Field* field = nullptr;
        for (const ClipTypes::Field& candidate : entry->fields) {
            if (candidate.name() == item.key()) field = &candidate;
        }
        if (!field) throw std::invalid_argument("'" + type + "' has no field '" + item.key() + "'");
        field->Set(*clip.asset, item.value(), resolver);
    }
    return clip;
}

}  // namespace

std::string_view ClipAsset::TypeName() const {
    const ClipTypes::Entry* entry = ClipTypes::FindFor(*this);
    return entry ? std::string_view(entry->typeName) : std::string_view();
}

ClipTypes::Entry& ClipTypes::Put(std::string typeName, Factory factory, std::type_index type) {
    ClipTypes::Entry& entry = Clips().Put(std::move(typeName), std::move(factory), "clip");
    // Uses the entry's name because typeName has been moved from. This binding is what lets
    // FindFor, and through it TypeName and Write, work from an object.
    Clips().Bind(type, entry.typeName);
    return entry;
}

const ClipTypes::Entry* ClipTypes::Find(std::string_view typeName) { return Clips().Find(typeName); }

// The class has virtual functions, so typeid gives the object's own type, not ClipAsset.
const ClipTypes::Entry* ClipTypes::FindFor(const ClipAsset& clip) { return Clips().FindByType(std::type_index(typeid(clip))); }

std::string_view TrackAsset::TypeName() const {
    const TrackTypes::Entry* entry = TrackTypes::FindFor(*this);
    return entry ? std::string_view(entry->typeName) : std::string_view();
}

const TrackDeclaration& TrackAsset::Declaration() const {
    // Static because the method returns a reference, which must outlive the call.
    static const TrackDeclaration kNone;
    const TrackTypes::Entry* entry = TrackTypes::FindFor(*this);
    return entry ? entry->declaration : kNone;
}

const TrackTypes::Entry& TrackTypes::Put(std::string typeName, Factory factory, TrackDeclaration declaration,
                                         std::type_index type) {
    TrackTypes::Entry& entry = Tracks().Put(std::move(typeName), std::move(factory), "track");
    // The table's Put takes only the name and factory, so the declaration is set afterwards,
    // replacing the one from an earlier registration of the name.
    entry.declaration = std::move(declaration);
    Tracks().Bind(type, entry.typeName);
    return entry;
}

const TrackTypes::Entry* TrackTypes::Find(std::string_view typeName) { return Tracks().Find(typeName); }

const TrackTypes::Entry* TrackTypes::FindFor(const TrackAsset& track) {
    return Tracks().FindByType(std::type_index(typeid(track)));
}

std::shared_ptr<TrackAsset> TrackTypes::Read(const Json& json, const ReferenceResolver& resolver) {
    if (!json.is_object()) throw std::invalid_argument("a track must be a JSON object, not " + std::string(JsonTypeName(json)));
    RefuseUnknownKeys(json, {"type", "name", "muted", "clips"}, "track");
    const std::string& type = RequireType(json, "track");
    const Entry* entry = Find(type);
    if (!entry) throw std::invalid_argument("unknown track type '" + type + "'");
    std::shared_ptr<TrackAsset> track = entry->factory();
    // Read before the clips so that their errors can name the track; keys are looked up by name,
    // so their order in the file does not matter.
    if (auto name = json.find("name"); name != json.end()) track->name = FieldCodec<std::string>::Read(*name, resolver);
    if (auto muted = json.find("muted"); muted != json.end()) track->muted = FieldCodec<bool>::Read(*muted, resolver);
    auto clips = json.find("clips");
    if (clips == json.end()) return track;
    if (!clips->is_array()) throw std::invalid_argument("\"clips\" must be a list, not " + std::string(JsonTypeName(*clips)));
    for (std::size_t i = 0; i < clips->size(); ++i) {
        try {
            track->clips.push_back(ReadClip((*clips)[i], *entry, resolver));
        } catch (const std::invalid_argument& error) {
            // Adds the place to the reason, as in: track 'Cut': clip 2: a clip's "start" must not
            // be negative, got -1. Exceptions of other types pass through without it.
            throw std::invalid_argument("track '" + track->name + "': clip " + std::to_string(i) + ": " + error.what());
        }
    }
    return track;
}

Json TrackTypes::Write(const TrackAsset& track) {
    Json out = Json::object();
    out["type"] = std::string(track.TypeName());
    out["name"] = track.name;
    out["muted"] = track.muted;
    // Starts as an explicit array: a default Json is null, which Read would refuse as "clips" for
    // a track that has none.
    Json clips = Json::array();
    for (const TimelineClip& clip : track.clips) {
        // The JSON library makes an object of this list because each element is a pair that begins
        // with a string; any other element would turn it into an array.
        Json written = {{"type", clip.asset ? std::string(clip.asset->TypeName()) : std::string()},
                        {"start", clip.start},
                        {"duration", clip.duration}};
        if (clip.asset) {
            if (const ClipTypes::Entry* entry = ClipTypes::FindFor(*clip.asset)) {
                // An explicit object for the same reason: a clip type without fields writes {},
                // which ReadClip accepts, where null would be refused.
                Json fields = Json::object();
                for (const ClipTypes::Field& field : entry->fields) fields[field.name()] = field.Get(*clip.asset);
                written["fields"] = std::move(fields);
            }
        }
        clips.push_back(std::move(written));
    }
    out["clips"] = std::move(clips);
    return out;
}

}  // namespace engine
