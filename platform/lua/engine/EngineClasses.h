/*
 * Declares the functions that export the engine's classes, each taking the state to export into
 * and returning nothing. State appears here only by reference, so a forward declaration is enough
 * and no other header is pulled in. The order of the lines here is not the order of the calls,
 * which RegisterEngine sets.
 */
#pragma once
// The registration of each exported engine class, one per Name_lua.cpp; RegisterEngine calls
// them base classes first.
namespace lua {
class State;
}

namespace lua::bindings {

void RegisterObject(State& state);
// The native lists and dictionaries scripts hold by reference (Collections.h).
void RegisterCollections(State& state);
// The stored event types (StoredEvent, StoredEvent_int, ...).
void RegisterStoredEvents(State& state);
void RegisterSceneObject(State& state);
void RegisterComponent(State& state);
void RegisterTransform(State& state);
void RegisterBehaviour(State& state);
// Called before RegisterBehaviour, although it is declared after it.
void RegisterLuaRoutine(State& state);
void RegisterTime(State& state);
void RegisterApplication(State& state);
void RegisterScreen(State& state);
void RegisterDevice(State& state);
void RegisterRandom(State& state);
void RegisterConsole(State& state);
void RegisterStoredSettings(State& state);
void RegisterAsyncOperation(State& state);
// Also exports DataAsset, TextAsset, Font, Prefab and AssetBundleManifest.
void RegisterAsset(State& state);
// Also exports the TextureFormat enum.
void RegisterTexture2D(State& state);
// Also exports SpriteAtlas.
void RegisterSprite(State& state);
void RegisterMaterial(State& state);
// Exports a library of static functions rather than a class.
void RegisterResources(State& state);
void RegisterAssetBundle(State& state);
void RegisterWebRequest(State& state);
void RegisterLegacyDownload(State& state);
void RegisterSceneManager(State& state);
void RegisterCamera(State& state);
void RegisterSpriteRenderer(State& state);
void RegisterRectTransform(State& state);
void RegisterCanvas(State& state);
void RegisterGraphic(State& state);
void RegisterImage(State& state);
void RegisterText(State& state);
void RegisterUI(State& state);
void RegisterSortingGroup(State& state);
void RegisterColliders(State& state);
void RegisterColliders2D(State& state);
void RegisterCollisions(State& state);
void RegisterPhysics(State& state);
void RegisterParticleSystem(State& state);
void RegisterInput(State& state);
void RegisterPointerEventData(State& state);
void RegisterColliderPointerTester(State& state);
void RegisterScrollView(State& state);
void RegisterButton(State& state);
void RegisterTween(State& state);

}  // namespace lua::bindings
