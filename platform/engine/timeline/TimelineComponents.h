#pragma once
// Registers the timeline's types by name: the TimelineDirector component with its stored fields,
// the "TimelineAsset" data asset and the director's binding record. Call at start-up; calling
// again is harmless.
namespace engine {

void RegisterTimelineComponents();

}  // namespace engine
