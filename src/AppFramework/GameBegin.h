#pragma once
// The first scene's start-up component. It carries the settings the scene author chose, copies
// them into AppConst early (setAppConfig) and, once the first launch is done, attaches the
// managers to the scene's "GameManager" object (Init).
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "src/AppFramework/AppConst.h"

namespace AppFramework {

class GameBegin : public engine::Behaviour {
public:
    // Defaults come from AppConst at construction; the scene's stored values replace them.
    bool DebugMode = AppConst::DebugMode;
    bool IsOpenUpdate = AppConst::IsOpenUpdate;
    std::string ConfName = AppConst::ConfName;
    // Folder names that feed only the three debug folders.
    std::string LuaPath = AppConst::LuaPath;
    std::string PbPath = AppConst::PbPath;
    std::string ResPath = AppConst::ResPath;

    // Sets DebugLuaDir, DebugPbDir and DebugResDir to the application data folder + "/GameRes/"
    // + folder + "/", then copies DebugMode, IsOpenUpdate and ConfName into AppConst.
    void setAppConfig();

    // The active scene object named "GameManager", found once and cached; null when the scene
    // has none. The system never creates it.
    static engine::SceneObject* AppGameManager();

    // Adds the managers to AppGameManager in their fixed order; each records its instance
    // before the next is added. std::runtime_error when there is no "GameManager" object.
    static void Init();

    void OnDestroy() override;

private:
    static inline engine::Ref<engine::SceneObject> appGameManager_;
};

}  // namespace AppFramework
