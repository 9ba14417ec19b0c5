#pragma once
// A timeline track: its name (the stream name of its output), whether it is muted, and its clips,
// each with a start and a duration in seconds. Track types are registered by name with what they
// declare: the colour an editor shows them in, the clip type they carry and the type of object
// they bind to. The binding type is a declaration only: a director binds any object.
//
//   TrackTypes::Register<CutTrack>("CutTrack", {Color{1, 0, 0, 1}, "CutClip", "CutTarget"});
//
// A track in a timeline asset file:
//   {"type": "CutTrack", "name": "Cut", "muted": false,
//    "clips": [{"type": "CutClip", "start": 0, "duration": 1, "fields": {...}}]}
// "type" is required; a clip's type must be the one its track declares.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/core/FieldCodec.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/timeline/ClipAsset.h"

namespace engine {

struct TimelineClip {
    double start = 0;
    double duration = 0;
    std::shared_ptr<ClipAsset> asset;

    double end() const { return start + duration; }
    // Active while the time is in [start, start + duration).
    bool Covers(double time) const { return time >= start && time < end(); }
};

struct TrackDeclaration {
    Color color;
    std::string clipType;
    std::string bindingType;
};

class TrackAsset {
public:
    virtual ~TrackAsset() = default;

    std::string name;
    bool muted = false;
    std::vector<TimelineClip> clips;

    // The name its type was registered under, or empty.
    std::string_view TypeName() const;
    // What its type declares; all defaults when the type was not registered.
    const TrackDeclaration& Declaration() const;
};

class TrackTypes {
public:
    using Factory = std::function<std::shared_ptr<TrackAsset>()>;
    struct Entry {
        std::string typeName;
        Factory factory;
        TrackDeclaration declaration;
    };

    // Registering a name again replaces it.
    template <class T>
    static const Entry& Register(std::string typeName, TrackDeclaration declaration) {
        static_assert(std::is_base_of_v<TrackAsset, T>, "only tracks can be registered");
        return Put(std::move(typeName), [] { return std::make_shared<T>(); }, std::move(declaration), typeid(T));
    }
    static const Entry* Find(std::string_view typeName);
    static const Entry* FindFor(const TrackAsset& track);

    // A track from its JSON form; std::invalid_argument naming what is wrong.
    static std::shared_ptr<TrackAsset> Read(const nlohmann::ordered_json& json, const ReferenceResolver& resolver);
    static nlohmann::ordered_json Write(const TrackAsset& track);

private:
    TrackTypes() = delete;
    static const Entry& Put(std::string typeName, Factory factory, TrackDeclaration declaration, std::type_index type);
};

// A track stored in a field (a timeline asset's track list): its JSON form above. Copies share
// the track, as they share any asset's contents.
template <>
struct FieldCodec<std::shared_ptr<TrackAsset>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Record;
    static std::string TypeName() { return "std::shared_ptr<TrackAsset>"; }
    static std::string Expected() { return "a track: an object with a registered \"type\", \"name\", \"muted\" and \"clips\""; }
    static std::shared_ptr<TrackAsset> Read(const detail::Json& value, const ReferenceResolver& resolver) {
        return TrackTypes::Read(value, resolver);
    }
    static detail::Json Write(const std::shared_ptr<TrackAsset>& value) {
        return value ? TrackTypes::Write(*value) : detail::Json();
    }
    static std::shared_ptr<TrackAsset> Remap(const std::shared_ptr<TrackAsset>& value, const ObjectRemap&) { return value; }
};

}  // namespace engine
