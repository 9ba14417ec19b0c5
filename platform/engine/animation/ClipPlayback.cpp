/*
 * Moves a clip's time forward, writes the pose at that time, then raises the events passed. Start
 * marks the bindings stale, and the next Advance resolves the curves to transform channels or
 * component fields before anything is written. Advance gathers events into a local list while it
 * moves the time, calls Apply once for the final time, and hands the events to RaiseClipEvent.
 * Events come last because the operations they call may start another clip or destroy the object.
 */
#include "platform/engine/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Console.h"
#include "platform/engine/core/FailureReport.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace engine {

namespace {

float LengthOf(const AnimClip& clip) { return std::max(clip.length, 0.0f); }

// Gives the name's index plus 1, matching the Channel enum, where 0 is Field: "localScale.y" at
// index 7 gives 8, ScaleY.
bool TransformChannel(const std::string& property, int& channel) {
    static const char* const names[] = {"localPosition.x", "localPosition.y", "localPosition.z",
                                        "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
                                        "localScale.x", "localScale.y", "localScale.z"};
    for (int i = 0; i < 9; ++i) {
        if (property == names[i]) {
            channel = i + 1;
            return true;
        }
    }
    return false;
}

// Relies on ArgumentKind listing its kinds in the order of the variant's alternatives.
ArgumentKind KindOf(const CallArgument& value) { return static_cast<ArgumentKind>(value.index()); }

// What an event without a parameter passes to an operation taking a value: that kind's empty one.
CallArgument EmptyOf(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::Int: return std::int32_t{0};
        case ArgumentKind::Bool: return false;
        case ArgumentKind::String: return std::string();
        case ArgumentKind::Float: return 0.0f;
        case ArgumentKind::Object: return Ref<Object>();
        case ArgumentKind::None: break;
    }
    return {};
}

}  // namespace

// The bindings hold pointers into the old clip's curves, so clip_ must not change without
// resolved_ being cleared.
void ClipPlayback::Start(std::shared_ptr<AnimClip> clip) {
    clip_ = std::move(clip);
    playing_ = clip_ != nullptr;
    time_ = 0;
    startInclusive_ = true;
    atPassEnd_ = false;
    // Objects may have come or gone since the last start.
    resolved_ = false;
}

void ClipPlayback::SetTime(float seconds) {
    if (!clip_) return;
    // With a length of 2, 5 becomes 2, and -1 or NaN becomes 0. The pose is not written until the
    // next Advance, and a stopped clip stays stopped.
    time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, LengthOf(*clip_));
    startInclusive_ = false;
    atPassEnd_ = false;
}

void ClipPlayback::Advance(SceneObject& root, float seconds) {
    if (!playing_ || !clip_) return;
    const std::shared_ptr<AnimClip> clip = clip_;  // an event may start another clip
    if (!resolved_) Resolve(root);
    float remaining = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    const float length = LengthOf(*clip);
    // Points into clip->events; the local shared pointer keeps them alive if an event replaces
    // clip_.
    std::vector<const ClipEvent*> passed;
    // A looping clip of length 0 is handled here too, since the pass loop below would never use up
    // a positive step: it stays at time 0 and goes on playing.
    if (!clip->loop || length <= 0) {
        const float until = clip->loop ? 0.0f : std::min(time_ + remaining, length);
        Collect(until, passed);
        time_ = until;
        startInclusive_ = false;
        if (!clip->loop && time_ >= length) playing_ = false;
    } else {
        // With length 1, time 0.8 and a step of 0.5, the first round collects the events in (0.8,
        // 1] and leaves 0.3; the second starts at 0, collects [0, 0.3] and ends there.
        for (int passes = 0;; ++passes) {
            // The wrap is put off to the next round or step, so a step that lands exactly on the
            // end shows the last pose, and events at time 0 wait with it.
            if (atPassEnd_) {
                time_ = 0;
                startInclusive_ = true;
                atPassEnd_ = false;
            }
            const float end = time_ + remaining;
            if (end < length) {
                if (passes < kMaxPassesPerStep) Collect(end, passed);
                time_ = end;
                startInclusive_ = false;
                break;
            }
            if (passes < kMaxPassesPerStep) Collect(length, passed);
            remaining = end - length;
            time_ = length;
            atPassEnd_ = true;
            if (remaining <= 0) break;
            // Length 1 and a step of 2500.25 from 0: 1000 passes are collected, one more runs
            // without collecting and leaves 1499.25, and fmod cuts that to 0.25, where the next
            // round ends.
            if (passes >= kMaxPassesPerStep) {
                // Passes beyond the limit raise nothing: land where the time would have.
                remaining = std::fmod(remaining, length);
            }
        }
    }
    Apply(root);
    for (const ClipEvent* event : passed) {
        if (root.IsDestroyed()) break;
        RaiseClipEvent(root, *clip, *event);
    }
}

void ClipPlayback::Collect(float until, std::vector<const ClipEvent*>& out) const {
    for (const ClipEvent& event : clip_->events) {
        // From 0.5 to 0.8 this takes events at 0.6 and 0.8, but one at 0.5 only when
        // startInclusive_ is set.
        const bool afterStart = startInclusive_ ? event.time >= time_ : event.time > time_;
        if (afterStart && event.time <= until) out.push_back(&event);
    }
}

void ClipPlayback::Resolve(SceneObject& root) {
    bindings_.clear();
    // Set even when curves are skipped, so a missing target is warned about once and not looked
    // for again until Start.
    resolved_ = true;
    for (const ClipCurve& curve : clip_->curves) {
        auto skip = [&](const std::string& why) {
            Console::LogWarning("Clip '" + clip_->GetName() + "' on '" + root.GetName() + "': curve of '" + curve.path +
                                "' " + curve.component + " " + curve.property + " skipped: " + why);
        };
        Transform* target = curve.path.empty() ? &root.GetTransform() : root.GetTransform().Find(curve.path);
        if (!target) {
            skip("no object at that path");
            continue;
        }
        Binding binding{&curve.curve, Channel::Field, target, {}, nullptr};
        if (curve.component.empty()) {
            int channel = 0;
            if (!TransformChannel(curve.property, channel)) {
                skip("not a transform channel");
                continue;
            }
            binding.channel = static_cast<Channel>(channel);
        } else {
            const ComponentField* field = ComponentRegistry::FindField(curve.component, curve.property);
            Component* component = nullptr;
            for (Component* candidate : target->GetSceneObject().GetComponents<Component>()) {
                const ComponentRegistry::Entry* entry = ComponentRegistry::FindFor(*candidate);
                // The first component of that registered type name is bound; further ones on the
                // object are left alone.
                if (entry && entry->typeName == curve.component) {
                    component = candidate;
                    break;
                }
            }
            if (!component) {
                skip("no such component there");
                continue;
            }
            if (!field || field->kind() != FieldKind::Number) {
                skip("not a stored number field");
                continue;
            }
            binding.component = component;
            binding.field = field;
        }
        bindings_.push_back(std::move(binding));
    }
}

void ClipPlayback::Apply(SceneObject& root) const {
    for (const Binding& binding : bindings_) {
        const float value = binding.curve->Evaluate(time_);
        if (binding.channel == Channel::Field) {
            if (Component* component = binding.component.Get()) binding.field->Set(*component, value);
            continue;
        }
        Transform* transform = binding.transform.Get();
        if (!transform) continue;
        // Channel 8, ScaleY: (8 - 1) % 3 is 1, the y axis, and (8 - 1) / 3 is 2, the scale.
        const int axis = (static_cast<int>(binding.channel) - 1) % 3;
        const int group = (static_cast<int>(binding.channel) - 1) / 3;
        // The whole vector is read and written back, so axes without a curve keep their value.
        Vector3 v = group == 0 ? transform->GetLocalPosition()
                    : group == 1 ? transform->GetLocalEulerAngles()
                                 : transform->GetLocalScale();
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
        if (group == 0) transform->SetLocalPosition(v);
        else if (group == 1) transform->SetLocalEulerAngles(v);
        else transform->SetLocalScale(v);
    }
    if (!clip_->sprites.empty()) {
        if (auto* renderer = root.GetComponent<SpriteRenderer>()) {
            const ClipSpriteKey* current = nullptr;
            for (const ClipSpriteKey& key : clip_->sprites) {
                // Relies on the keys being in time order. Before the first key current stays null
                // and the renderer keeps its sprite.
                if (key.time > time_) break;
                current = &key;
            }
            if (current && renderer->GetSprite() != current->sprite) renderer->SetSprite(current->sprite);
        }
    }
}

void RaiseClipEvent(SceneObject& object, const AnimClip& clip, const ClipEvent& event) {
    const std::string where = "animation event '" + event.operation + "' of clip '" + clip.GetName() + "' on '" +
                              object.GetName() + "'";
    const ArgumentKind passed = KindOf(event.parameter);
    bool received = false;
    bool unfit = false;
    // Held as references because a call may destroy a component still to come in the list.
    std::vector<Ref<Component>> components;
    for (Component* component : object.GetComponents<Component>()) components.emplace_back(component);
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (!component) continue;
        const CallableOperation* operation = ComponentRegistry::FindOperation(*component, event.operation);
        if (!operation) continue;
        // Operations of the same name on other components may take other values: only those
        // that take the event's (or nothing) receive it.
        const ArgumentKind takes = operation->argument;
        // Kinds have to match exactly: a whole number 3 does not reach an operation taking a
        // float, while 3.0 does.
        if (takes != ArgumentKind::None && passed != ArgumentKind::None && takes != passed) {
            unfit = true;
            continue;
        }
        // Set before the call, so an operation that throws is reported as failed, not as missing.
        received = true;
        try {
            operation->call(*component, takes == ArgumentKind::None ? CallArgument{}
                                        : passed == ArgumentKind::None ? EmptyOf(takes)
                                                                       : event.parameter);
        } catch (const std::exception& error) {
            LogFailure(where, error);
        }
    }
    if (received) return;
    Console::LogError("The " + where + " has no receiver" +
                      (unfit ? " that takes " + std::string(ArgumentKindText(passed)) : std::string()));
}

}  // namespace engine
