#pragma once
// The first scene's launcher. It shows the loading screen, compares the packaged content
// version ("main_version" of the configuration) with the one extracted last, and on a new
// version copies the configuration and every listed packaged file into the data folder, at
// most MaxCopiesInFlight at a time, keeping a pending list so an interrupted extraction
// resumes. It then fills the path maps, hides the loading screen and hands over to GameBegin
// and GameManager. Scripts never see it. Main thread only.
//
// An extraction either completes or fails: a file that could not be copied stays on the
// pending list, the failure names it, and no version is stored, so the next launch copies what
// is missing. A start-up error ends the launch: it is reported as "start-up" and shown under the
// bar, and the game is not started; the world learns that it could not start
// (World::ReportStartFailure) unless the error came from the script Main while it ran.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/RoutineQueue.h"
#include "platform/engine/core/RunFolders.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/text/Text.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/ExtractionLists.h"
#include "src/AppFramework/GameBegin.h"

namespace AppFramework {

class Main : public engine::Behaviour {
public:
    static constexpr int MaxCopiesInFlight = 50;
    // The configuration copy on Android: tries, and the real-time wait between two of them.
    static constexpr int ConfigCopyAttempts = 5;
    static constexpr float ConfigCopyRetrySeconds = 1.0f;
    static constexpr const char* PendingListName = "needunzipfile.txt";
    // Beside the pending list: the content version it was made for. A pending list without it,
    // or made for another version, is never resumed.
    static constexpr const char* PendingVersionName = "needunzipfile.version";
    static constexpr const char* PackedFileListName = "files.txt.zip.bytes";
    static constexpr const char* FileListName = "files.txt";

    // Scene fields, in their stored order.
    engine::Ref<engine::Image> loadingbar_di;     // bar background
    engine::Ref<engine::Image> loadingbar_image;  // bar fill: its fill amount shows the progress
    engine::Ref<engine::SceneObject> loadingbar_di_go;
    engine::Ref<engine::Text> unzip_text;
    engine::Ref<engine::Image> unzip_bg;  // background while extracting
    engine::Ref<engine::Image> logo;
    bool check_unzip = true;
    engine::Ref<GameBegin> gb;

    // True until the first Main of the process has started its check.
    static inline bool game_is_first = true;
    // The md5 list the extraction just read; none when there was none. Reset by every new Main.
    static inline std::shared_ptr<AppConst::PathMap> path2md5_Map;

    // The Main whose extraction is running, or null (for progress displays).
    static const Main* Extracting() { return extracting_.Get(); }

    // The routines and steps of the launch.
    engine::Routine Init();  // the version check, then the hand-over
    engine::Routine CopyConfigFile();
    engine::Routine ExtractFiles();
    engine::Routine CopyStreamingFile(std::string file);
    // Rewrites the pending list with what is still to copy, or deletes it when nothing is.
    // Does nothing unless an extraction changed the list.
    void SavePendingList();
    // Fills AppConst's path maps and usexor from the md5 list just read or the data folder's.
    void LoadPathMaps();
    void StartGame();

    // Extraction state, for tests and progress displays.
    const ExtractionLists::Entries& PendingFiles() const { return pending_files; }
    int CopiesInFlight() const { return copyLimit_ - copy_slots; }
    // Narrows the copies in flight below MaxCopiesInFlight; only before an extraction starts.
    void SetCopySlots(int slots);
    // 0..1 over the files of the running or last extraction.
    float ExtractionProgress() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Makes scenes able to carry it, with its stored fields.
    static void Register();

private:
    struct CopyFailure {
        std::string file;
        std::string reason;
    };

    engine::Routine CheckVersionRoutine();
    engine::Routine ShowExtractionScreen(std::string resPath, std::string background, bool first);
    engine::Routine ReadConfiguration(std::string resPath, bool first, std::string& text);
    engine::Routine TrackedCopy(std::string file);
    // Development builds only: warns once when packaged files no longer match the copies that
    // were extracted for the unchanged content version.
    engine::Routine WarnOfChangedPackages();
    // Reads a packaged file: by a web request on Android, from disk elsewhere. `bytes` stays
    // none when the file is not there; any other failure throws.
    engine::Routine FetchPackaged(std::string source, std::optional<std::vector<std::uint8_t>>& bytes);
    bool PendingListResumable() const;
    void ShowFailure(const std::string& message);

    std::string md5list_file;
    ExtractionLists::Entries pending_files;
    bool pending_dirty = false;
    int copy_slots = MaxCopiesInFlight;
    int copyLimit_ = MaxCopiesInFlight;
    engine::RoutineQueue slotWaiters_;  // copies waiting for a slot
    // The copies' path checks; only Main changes the data folder while they run.
    std::optional<engine::RunFolders::Checker> copyChecks_;
    std::unordered_set<std::string> madeFolders_;  // made by this extraction's copies

    bool missingGameBegin_ = false;  // the first Main of the process had no gb to configure
    int version_ = 0;  // the packaged content version being checked
    std::size_t total_ = 0;
    std::size_t copiesRunning_ = 0;
    std::vector<CopyFailure> failures_;
    static inline engine::Ref<Main> extracting_;
};

}  // namespace AppFramework
