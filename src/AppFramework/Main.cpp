/*
 * Runs the launch as a chain of coroutines: Start begins Init, which awaits CheckVersionRoutine,
 * which reads the configuration, extracts when the stored version differs, fills the path maps and
 * calls StartGame. Errors travel up that chain as exceptions to the handler in Init; the copies
 * run as separate coroutines, so TrackedCopy collects their errors in failures_ and ExtractFiles
 * turns them into one exception. The copies share pending_files, copiesRunning_ and the slot count
 * without locks, as they all run on the main thread. The version is stored after ExtractFiles has
 * returned, so a failure before that leaves the old one in place.
 */
#include "src/AppFramework/Main.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Console.h"
#include "platform/engine/core/FailureReport.h"
#include "platform/engine/core/Files.h"
#include "platform/engine/core/RunFolders.h"
#include "platform/engine/core/World.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/scene/StoredSettings.h"
#include "platform/engine/core/Strings.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/web/WebRequest.h"
#include "platform/lua/Error.h"
#include "src/AppFramework/AppHost.h"
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/ExtractionLists.h"
#include "src/AppFramework/GameManager.h"
#include "src/AppFramework/Util.h"

namespace AppFramework {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Chooses how packaged content is reached: by web request on Android, as plain files on disk
// elsewhere.
bool OnAndroid() { return AppHost::Current().Platform() == AppPlatform::Android; }

using Act = engine::RunFolders::Act;

// Every change the launcher makes to the file system goes through these, each checked to stay in
// the run's folders first; the copies of an extraction pass their checker, which remembers the
// folders it resolved.
void CheckPath(const fs::path& path, Act act, engine::RunFolders::Checker* checker) {
    if (checker) {
        checker->Check(path, act);
    } else {
        engine::RunFolders::Check(path, act);
    }
}

// Replaces the whole content of the file. The stream is closed before the second test because
// buffered bytes may reach the disk only then, so a full disk can first show at the close.
void WriteFile(const std::string& path, const Bytes& bytes, engine::RunFolders::Checker* checker = nullptr) {
    CheckPath(path, Act::Write, checker);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A path with nothing there is no error: fs::remove then returns false and leaves the error code
// clear. Callers can therefore delete without testing first.
void RemoveIfPresent(const std::string& path, engine::RunFolders::Checker* checker = nullptr) {
    CheckPath(path, Act::Delete, checker);
    std::error_code error;
    fs::remove(path, error);
    if (error) throw std::runtime_error("cannot delete " + path + ": " + error.message());
}

void CreateFolder(const fs::path& folder, engine::RunFolders::Checker* checker = nullptr) {
    CheckPath(folder, Act::Create, checker);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot create the folder " + folder.string() + ": " + error.message());
}

// A bare name such as "files.txt" has an empty parent path, and create_directories would fail on
// that, so nothing is created for it.
void CreateFolderOf(const std::string& path, engine::RunFolders::Checker* checker = nullptr) {
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) CreateFolder(folder, checker);
}

// Unlike the helpers above, this lets the filesystem_error of copy_file through; it is a
// std::exception too, so the handler in Init catches it like the others.
void CopyFile(const std::string& source, const std::string& target) {
    CheckPath(target, Act::Write, nullptr);
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
}

// A packaged file opened for its copy: not open when it is not there as a regular file.
class PackagedFile {
public:
    explicit PackagedFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {  // a pipe is refused, not waited on
        // The type is read from the open descriptor, not from the path, so the file tested is the
        // file copied. info_ is kept because CopyTo takes the permissions and the size from it.
        if (fd_ >= 0 && (::fstat(fd_, &info_) != 0 || !S_ISREG(info_.st_mode))) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~PackagedFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    PackagedFile(const PackagedFile&) = delete;
    PackagedFile& operator=(const PackagedFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    // Its bytes into `target`, made anew: whatever was there is deleted first. Moved by the
    // kernel without passing through memory here.
    void CopyTo(const std::string& target, engine::RunFolders::Checker* checker) const {
        // O_EXCL makes the first open fail with EEXIST when something is at the target, so the
        // common case of an empty folder costs no separate delete. After the delete the second
        // open is exclusive again: if a file has reappeared by then, the copy fails instead of
        // writing into it. The mask 0777 passes on the permission bits alone, without set-user-ID
        // and the like.
        CheckPath(target, Act::Write, checker);
        const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
        int out = ::open(target.c_str(), flags, info_.st_mode & 0777);
        if (out < 0 && errno == EEXIST) {
            RemoveIfPresent(target, checker);
            out = ::open(target.c_str(), flags, info_.st_mode & 0777);
        }
        if (out < 0) throw std::runtime_error("cannot create " + target + ": " + std::strerror(errno));
        // Closes the target also when CopyFileContents throws; the source descriptor stays with
        // the PackagedFile.
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{out};
        engine::CopyFileContents(fd_, static_cast<std::uint64_t>(info_.st_size), out, target);
    }

private:
    int fd_;
    struct stat info_ {};
};

// A folder of the data folder wiped, whatever a script set the application name to.
void RemoveFolder(const std::string& folder) {
    // Both checks come before remove_all, which deletes recursively and cannot be undone. A folder
    // that does not exist is no error, so a first launch passes through here too.
    ExtractionLists::CheckWipeTarget(folder, engine::Application::persistentDataPath());
    engine::RunFolders::Check(folder, Act::Delete);
    std::error_code error;
    fs::remove_all(folder, error);
    if (error) throw std::runtime_error("cannot delete " + folder + ": " + error.message());
}

// A request answered "there is no such file", as against one that failed.
bool IsNotFound(const engine::WebRequest& request) {
    // A missing file shows in one of two ways: as status 404, or as a connection error whose text
    // begins with "File not found". rfind with position 0 looks at the start of the text alone, so
    // the same words further on do not count.
    if (request.responseCode() == 404) return true;
    return request.result() == engine::WebRequest::Result::ConnectionError &&
           request.error().rfind("File not found", 0) == 0;
}

std::string Failure(const engine::WebRequest& request) {
    return request.error().empty() ? "status " + std::to_string(request.responseCode()) : request.error();
}

// A request waited for on the routine, disposed however the routine leaves.
class PendingRequest {
public:
    // With `file`, the body goes straight there (WebRequest::SetDownloadFile).
    explicit PendingRequest(std::string url, std::string file = {})
        : request_(engine::WebRequest::Get(std::move(url))) {
        // The download file has to be set before the request is sent, since sending starts the
        // transfer.
        if (!file.empty()) request_->SetDownloadFile(std::move(file));
        request_->SendWebRequest();
    }
    ~PendingRequest() { request_->Dispose(); }
    engine::WebRequest& operator*() const { return *request_; }
    engine::WebRequest* operator->() const { return request_.get(); }
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    engine::WaitUntil Finished() const {
        // The condition holds a plain pointer to the request, so the PendingRequest must outlive
        // the wait. The routines here keep both as locals, with the request declared first or in
        // an outer scope.
        engine::WebRequest* request = request_.get();
        return engine::WaitUntil{[request] { return request->isDone(); }};
    }
    bool Succeeded() const { return request_->result() == engine::WebRequest::Result::Success; }

private:
    std::unique_ptr<engine::WebRequest> request_;
};

// One copy slot, held from its taking to the end of its scope, also when the copy fails; giving
// it back wakes the copy that has waited longest for one.
class CopySlot {
public:
    // Takes a slot without testing that one is free: the caller waits until slots is at least 1
    // and must not suspend between that test and this constructor, or the count could drop below
    // zero.
    CopySlot(int& slots, engine::RoutineQueue& waiting) : slots_(slots), waiting_(waiting) { --slots_; }
    ~CopySlot() {
        // The slot is returned before the wake, so the woken copy finds the count above zero when
        // it tests again; the other way round it could park itself once more with a slot free.
        ++slots_;
        waiting_.WakeOne();
    }
    CopySlot(const CopySlot&) = delete;
    CopySlot& operator=(const CopySlot&) = delete;

private:
    int& slots_;
    engine::RoutineQueue& waiting_;
};

// The background here is used when the configuration has no "unzip_bg"; the version has no such
// fallback, as ParseConfiguration throws without one.
struct Configuration {
    int version = 0;
    std::string background = "unzip_bg.jpg";
};

// "main_version" is a whole number; a fraction is dropped, exactly, without a detour through
// a 32-bit float that would round large versions.
Configuration ParseConfiguration(const std::string& text, const std::string& source) {
    // With exceptions turned off the parser returns a discarded value for malformed text, so
    // broken JSON and JSON that is not an object end in the same message, which names the source.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::runtime_error(source + " is not a JSON object");
    Configuration config;
    const auto version = json.find("main_version");
    if (version == json.end() || !version->is_number()) {
        throw std::runtime_error(source + " has no number under \"main_version\"");
    }
    double whole = 0;
    // The unsigned test has to come first, because is_number_integer is true for unsigned values
    // as well. The parser stores whole numbers without a minus sign as unsigned, so 7 comes
    // through here and -7 through the next branch.
    if (version->is_number_unsigned()) {
        // Read as signed, the largest unsigned values would wrap to small negative versions.
        const auto value = version->get<std::uint64_t>();
        // A value beyond int becomes infinity and is refused by the range test below: 2147483647
        // is kept, 2147483648 is refused.
        whole = value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? HUGE_VAL
                                                                                    : static_cast<double>(value);
    } else if (version->is_number_integer()) {
        const auto value = version->get<std::int64_t>();
        whole = static_cast<double>(value);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) whole = HUGE_VAL;
    } else {
        // Truncation goes toward zero: 12.9 gives 12 and -3.7 gives -3. It happens before the
        // range test, so 2147483647.5 still passes as 2147483647.
        whole = std::trunc(version->get<double>());
    }
    // Written as a negated "within range" so that a NaN, for which every comparison is false,
    // would be refused too. The cast below relies on this test, since converting an out-of-range
    // double to int is undefined.
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) {
        throw std::runtime_error(source + ": \"main_version\" " + version->dump() + " is out of range");
    }
    config.version = static_cast<int>(whole);
    if (const auto background = json.find("unzip_bg"); background != json.end()) {
        if (!background->is_string()) throw std::runtime_error(source + ": \"unzip_bg\" is not a text");
        config.background = background->get<std::string>();
    }
    return config;
}

}  // namespace

void Main::Register() {
    engine::ComponentRegistry::Register<Main>("Main")
        .Field("loadingbar_di", &Main::loadingbar_di)
        .Field("loadingbar_image", &Main::loadingbar_image)
        .Field("loadingbar_di_go", &Main::loadingbar_di_go)
        .Field("unzip_text", &Main::unzip_text)
        .Field("unzip_bg", &Main::unzip_bg)
        .Field("logo", &Main::logo)
        .Field("check_unzip", &Main::check_unzip)
        .Field("gb", &Main::gb);
}

void Main::Awake() {
    // The map is static and would otherwise carry over from an earlier Main, and a map left over
    // would make CopyStreamingFile and LoadPathMaps use its names. The list's file name is derived
    // from the key, so it has to be set before any routine looks for the list.
    path2md5_Map = nullptr;
    md5list_file = Util::md5(AppConst::PbxorKey) + ".bytes";
    // game_is_first is read here but cleared later, in CheckVersionRoutine, so the settings are
    // configured once, before the routine that depends on DebugMode runs.
    if (game_is_first) {
        if (GameBegin* begin = gb.Get()) {
            begin->setAppConfig();
        } else {
            // Without it the settings stay the defaults (debug mode, no script folder): the
            // launch would run something other than the game, so it fails when it starts.
            missingGameBegin_ = true;
        }
    }
}

void Main::Start() { StartCoroutine(Init()); }

void Main::OnDestroy() {
    // The routines are stopped first, so no copy changes pending_files while the list is saved.
    // extracting_ is cleared only if it still names this object, as another Main may have taken it
    // over. Saving here lets an extraction cut short resume with the files still missing.
    StopAllCoroutines();
    if (extracting_.Get() == this) extracting_ = nullptr;
    SavePendingList();
}

void Main::SetCopySlots(int slots) {
    if (slots < 1 || slots > MaxCopiesInFlight) {
        throw std::invalid_argument("Main: copy slots must be 1.." + std::to_string(MaxCopiesInFlight));
    }
    // Slots in use are known only as copyLimit_ minus copy_slots. Setting both while copies hold
    // slots would lose that difference, and the slots given back later would push the count above
    // the limit.
    if (pending_dirty) throw std::logic_error("Main: the copy slots cannot change while files are copied");
    copy_slots = copyLimit_ = slots;
}

float Main::ExtractionProgress() const {
    // With no files the division is skipped: the answer is 0 while the list is marked as changed
    // and 1 otherwise. With 200 files and 50 still running or waiting, the result is 1 - 50/200 =
    // 0.75. A failed copy counts as done, so the bar can reach 1 in an extraction that then fails.
    if (total_ == 0) return pending_dirty ? 0.0f : 1.0f;
    return 1.0f - static_cast<float>(copiesRunning_) / static_cast<float>(total_);
}

void Main::ShowFailure(const std::string& message) {
    if (engine::Text* text = unzip_text.Get()) {
        // The text is switched on because a failure can come before ShowExtractionScreen has
        // enabled it.
        text->SetEnabled(true);
        text->SetText("Start-up failed: " + message);
    }
}

engine::Routine Main::Init() {
    try {
        co_await CheckVersionRoutine();
    } catch (const std::exception& error) {
        // Nothing is thrown on from here, so this handler is the end of the line for each
        // std::exception raised in the launch. The player sees the plain message; the log and the
        // world get the described report.
        ShowFailure(error.what());
        const std::string report = engine::DescribeFailure("start-up", error);
        engine::Console::LogError(report);
        // An error the script Main raised while it ran is one more error of a game that did
        // start; anything else (Main missing or not compiling, an extraction that failed) means
        // no script could run.
        const bool mainRan = dynamic_cast<const lua::Error*>(&error) && !dynamic_cast<const lua::LoadError*>(&error);
        if (!mainRan) GetWorld().ReportStartFailure(report);
    }
}

engine::Routine Main::CheckVersionRoutine() {
    if (missingGameBegin_) {
        throw std::runtime_error("Main: its gb field names no GameBegin; the first scene's launcher needs the "
                                 "scene's GameBegin for the start-up settings");
    }
    // Kept in a local because the flag is cleared at once, while the later steps still need to
    // know whether this is the first check of the process.
    const bool first = game_is_first;
    if (first) {
        game_is_first = false;
        co_await engine::WaitForEndOfFrame{};
    }
    if (check_unzip) {
        const std::string resPath = Util::AppContentPath();
        std::string text;
        co_await ReadConfiguration(resPath, first, text);
        const Configuration config = ParseConfiguration(text, AppConst::ConfName);
        version_ = config.version;
        // A launch with nothing stored reads as -1, so a packaged version of 3 differs and is
        // extracted. The test is for "different", not "newer": going from 5 back to 4 extracts
        // again as well.
        const int stored = engine::StoredSettings::HasKey("main_version")
                               ? engine::StoredSettings::GetInt("main_version")
                               : -1;
        if (stored != config.version && !AppConst::DebugMode) {
            co_await ShowExtractionScreen(resPath, config.background, first);
            // When the pending list fits this version, the folders are kept, since the files no
            // longer on that list have already been copied. Otherwise both are wiped, so nothing
            // of another version is left among the new files.
            if (!PendingListResumable()) {
                for (const std::string& folder : {Util::DataPath(), Util::TempPath()}) RemoveFolder(folder);
            }
            co_await CopyConfigFile();
            co_await ExtractFiles();
            // Reached only when ExtractFiles returned without throwing. Storing the version any
            // earlier would make the next launch take an incomplete data folder for a finished
            // one.
            engine::StoredSettings::SetInt("main_version", config.version);
            engine::StoredSettings::SetInt("main_version_is_new", 1);
            engine::StoredSettings::Save();
            DebugLog::Log("Main: content version " + std::to_string(config.version) + " extracted, " +
                          std::to_string(total_) + " files");
        } else {
            DebugLog::Log("Main: content version " + std::to_string(config.version) +
                          (stored == config.version ? " already in place" : " not extracted in debug mode"));
            if (!AppConst::DebugMode && engine::Application::isDevelopmentBuild()) {
                // A help for the developer only: a failed comparison never stops the launch.
                try {
                    co_await WarnOfChangedPackages();
                } catch (const std::exception& error) {
                    Util::LogWarning(std::string("Main: the packaged files could not be compared with the "
                                                 "extracted copies: ") + error.what());
                }
            }
        }
    }
    // Has to follow the extraction, which may just have written the md5 list, and precede
    // StartGame, after which the game may look up paths.
    if (!AppConst::DebugMode) LoadPathMaps();
    StartGame();
}

engine::Routine Main::ReadConfiguration(std::string resPath, bool first, std::string& text) {
    const std::string working = Util::ConfigPath() + AppConst::ConfName;
    // Off Android the packaged file is read each time. On Android the first check of the process,
    // or one without a working copy, asks for the packaged file; later checks read the copy made
    // by CopyConfigFile. `text` belongs to the awaiting routine, which stays suspended until this
    // one ends, while the other arguments are taken by value and live in this routine.
    if (!OnAndroid()) {
        const Bytes bytes = engine::ReadFileBytes(resPath + AppConst::ConfName);
        text.assign(bytes.begin(), bytes.end());
    } else if (first || !fs::exists(working)) {
        PendingRequest request(resPath + AppConst::ConfName);
        auto finished = request.Finished();
        co_await finished;
        if (!request.Succeeded()) {
            throw std::runtime_error("cannot read the configuration " + request->url() + ": " + Failure(*request));
        }
        text = request->downloadHandler().text();
        co_await engine::WaitForNextFrame{};
    } else {
        const Bytes bytes = engine::ReadFileBytes(working);
        text.assign(bytes.begin(), bytes.end());
    }
}

engine::Routine Main::ShowExtractionScreen(std::string resPath, std::string background, bool first) {
    if (first && unzip_bg) unzip_bg->SetEnabled(true);
    {
        // The background is decoration: a failed request or an unreadable image is only logged and
        // the extraction goes on. Off Android the content path is a disk path, so it needs the
        // file scheme to serve as an address.
        PendingRequest request(OnAndroid() ? resPath + background : "file://" + resPath + background);
        auto finished = request.Finished();
        co_await finished;
        if (request.Succeeded()) {
            auto texture = std::make_shared<engine::Texture2D>(1, 1);
            std::string error;
            if (texture->LoadImage(request->downloadHandler().data(), &error)) {
                if (unzip_bg) {
                    const engine::Rect whole{0, 0, static_cast<float>(texture->width()),
                                             static_cast<float>(texture->height())};
                    unzip_bg->SetSprite(engine::Sprite::Create(texture, whole, engine::Vector2{0, 0}));
                }
            } else {
                Util::LogWarning("Main: the background " + background + " is not an image: " + error);
            }
        } else {
            Util::LogWarning("Main: no background " + request->url() + ": " + Failure(*request));
        }
        if (logo) logo->SetEnabled(false);
    }
    if (loadingbar_di_go) loadingbar_di_go->SetActive(true);
    for (engine::Behaviour* part : {static_cast<engine::Behaviour*>(loadingbar_di.Get()),
                                    static_cast<engine::Behaviour*>(loadingbar_image.Get()),
                                    static_cast<engine::Behaviour*>(unzip_text.Get())}) {
        if (part) part->SetEnabled(true);
    }
}

bool Main::PendingListResumable() const {
    const std::string data = Util::DataPath();
    if (!fs::exists(data + PendingListName)) return false;
    std::ifstream marker(data + PendingVersionName);
    // An empty or unreadable marker fails the extraction from the stream and counts as not
    // resumable. With a marker of 12, a packaged version of 12 resumes and 13 starts over.
    long long recorded = 0;
    return marker >> recorded && recorded == version_;
}

engine::Routine Main::CopyConfigFile() {
    const std::string folder = Util::ConfigPath();
    CreateFolder(folder);
    const std::string target = ExtractionLists::Trim(folder + AppConst::ConfName);
    CreateFolderOf(target);
    RemoveIfPresent(target);
    const std::string source = ExtractionLists::Trim(Util::AppContentPath() + AppConst::ConfName);
    if (!OnAndroid()) {
        CopyFile(source, target);
        co_return;
    }
    std::string lastError;
    // Five tries with a wait before each but the first make four waits, so a configuration that
    // cannot be fetched holds the launch for at least four seconds before it fails. Each try makes
    // a new request, and the last error is kept for the final message.
    for (int attempt = 1; attempt <= ConfigCopyAttempts; ++attempt) {
        if (attempt > 1) co_await engine::WaitForSecondsRealtime{ConfigCopyRetrySeconds};
        PendingRequest request(source);
        auto finished = request.Finished();
        co_await finished;
        if (request.Succeeded()) {
            WriteFile(target, request->downloadHandler().data());
            co_await engine::WaitForEndOfFrame{};
            co_return;
        }
        lastError = Failure(*request);
        Util::LogWarning("Main: copying the configuration " + source + " failed (try " + std::to_string(attempt) +
                         " of " + std::to_string(ConfigCopyAttempts) + "): " + lastError);
    }
    throw std::runtime_error("cannot copy the configuration " + source + " after " +
                             std::to_string(ConfigCopyAttempts) + " tries: " + lastError);
}

engine::Routine Main::FetchPackaged(std::string source, std::optional<Bytes>& bytes) {
    // Cleared first, so "none" afterwards means that this call found no file, whatever the caller
    // passed in. An existing empty file gives an engaged value with no bytes, which is a different
    // answer.
    bytes.reset();
    if (!OnAndroid()) {
        if (fs::exists(source)) bytes = engine::ReadFileBytes(source);
        co_return;
    }
    PendingRequest request(source);
    auto finished = request.Finished();
    co_await finished;
    if (request.Succeeded()) {
        bytes = request->downloadHandler().data();
    } else if (!IsNotFound(*request)) {
        throw std::runtime_error("cannot read " + source + ": " + Failure(*request));
    }
}

engine::Routine Main::ExtractFiles() {
    if (AppConst::DebugMode) co_return;
    const std::string data = Util::DataPath();
    const std::string content = Util::AppContentPath();
    CreateFolder(data);

    std::optional<Bytes> md5list;
    co_await FetchPackaged(content + md5list_file, md5list);
    // The md5 list is optional: without one path2md5_Map stays null and files keep their own
    // paths. The bytes are saved first and read back from the data folder, where a later launch's
    // LoadPathMaps finds them.
    if (md5list) {
        WriteFile(data + md5list_file, *md5list);
        path2md5_Map = std::make_shared<AppConst::PathMap>(ExtractionLists::ReadMd5List(data + md5list_file));
        const auto usexor = path2md5_Map->find("usexor");
        if (usexor == path2md5_Map->end()) {
            throw std::runtime_error("the md5 list " + md5list_file + " has no \"usexor\" line");
        }
        if (usexor->second == "True") AppConst::usexor = true;
    }

    const std::string pending = data + PendingListName;
    // With an md5 list the packaged file list lies under its mapped name. That name is also what
    // Xor is given below, so it must be resolved before either use.
    std::string packed = PackedFileListName;
    if (path2md5_Map) {
        const auto entry = path2md5_Map->find(packed);
        if (entry == path2md5_Map->end()) {
            throw std::runtime_error("the md5 list " + md5list_file + " has no entry for " + packed);
        }
        packed = entry->second;
    }
    const std::string target = data + PackedFileListName;
    const std::string list = data + FileListName;

    // A resumed extraction normally still has the unpacked list and skips the fetch. After a wipe
    // it is gone and is fetched, unscrambled if usexor is set, and decompressed.
    if (!fs::exists(list)) {
        RemoveIfPresent(target);
        std::optional<Bytes> bytes;
        co_await FetchPackaged(content + packed, bytes);
        if (OnAndroid()) co_await engine::WaitForNextFrame{};
        if (!bytes) bytes = AppHost::Current().LoadTextResource("files.txt.zip");
        if (!bytes && !path2md5_Map) {
            // The md5 list is named after the scrambling key, so another key finds none.
            throw std::runtime_error(content + md5list_file +
                                     ": the md5 list could not be read: is the scrambling key right?");
        }
        if (!bytes) {
            throw std::runtime_error("no file list: neither " + content + packed +
                                     " nor the built-in resource files.txt.zip exists");
        }
        WriteFile(target, AppConst::usexor ? Util::Xor(*bytes, packed) : *bytes);
        Util::DecompressFileLZMA(target, list);
    }
    // The pending list starts as a full copy of the file list. The marker is written after it, so
    // an interruption between the two leaves a list without a version, which PendingListResumable
    // refuses.
    if (!fs::exists(pending)) {
        CopyFile(list, pending);
        engine::RunFolders::Check(data + PendingVersionName, Act::Write);
        std::ofstream marker(data + PendingVersionName, std::ios::trunc);
        marker << version_ << "\n";
        marker.close();
        if (!marker) throw std::runtime_error("cannot write " + data + PendingVersionName);
    }

    pending_files = ExtractionLists::ReadFileList(pending);
    total_ = pending_files.size();
    pending_dirty = false;
    failures_.clear();
    if (total_ == 0) {
        if (loadingbar_image) loadingbar_image->SetFillAmount(1.0f);
        co_return;
    }

    // From here on SavePendingList has work to do, also when called from OnDestroy. The counter is
    // set to the full total before the first copy starts, so a copy that ends early counts down
    // from the right number.
    pending_dirty = true;
    extracting_ = this;
    copiesRunning_ = total_;
    copyChecks_.emplace(engine::RunFolders::Current());
    madeFolders_.clear();
    // The names are copied out because a finished copy erases its entry from pending_files, which
    // must not happen under a loop over that same container.
    std::vector<std::string> files;
    files.reserve(total_);
    for (const auto& entry : pending_files) files.push_back(entry.first);
    for (std::string& file : files) StartCoroutine(TrackedCopy(std::move(file)));
    // Looks once per frame until each copy has counted itself down, whether it succeeded or
    // failed. One failed file therefore does not stop the rest, and as many as possible are in
    // place for the next launch.
    while (copiesRunning_ > 0) {
        if (loadingbar_image) loadingbar_image->SetFillAmount(ExtractionProgress());
        co_await engine::WaitForEndOfFrame{};
    }
    if (loadingbar_image) loadingbar_image->SetFillAmount(ExtractionProgress());
    extracting_ = nullptr;
    // Saved before the failures are thrown, so the list on disk already holds just the files that
    // were not copied. If 3 of 200 failed, the next launch of the same version copies those 3.
    SavePendingList();
    if (!failures_.empty()) {
        for (const CopyFailure& failure : failures_) {
            Util::LogError("Main: " + failure.file + " was not copied: " + failure.reason);
        }
        throw std::runtime_error("the extraction failed: " + std::to_string(failures_.size()) + " of " +
                                 std::to_string(total_) + " files were not copied (first: " +
                                 failures_.front().file + "); they stay on the pending list");
    }
}

engine::Routine Main::WarnOfChangedPackages() {
    const std::string content = Util::AppContentPath();
    std::optional<Bytes> md5list;
    co_await FetchPackaged(content + md5list_file, md5list);
    AppConst::PathMap storedNames;  // empty without an md5 list: files keep their paths
    if (md5list) storedNames = ExtractionLists::ParseMd5List(Util::readAllLineWithXor(*md5list), md5list_file);
    // Maps a path to the name its copy has in the data folder, or gives it back unchanged when the
    // list has no entry. Unlike the extraction, a missing entry is no error here.
    auto stored = [&](const std::string& path) {
        const auto entry = storedNames.find(path);
        return entry == storedNames.end() ? path : entry->second;
    };
    const auto usexor = storedNames.find("usexor");
    const std::string listName = stored(PackedFileListName);
    std::optional<Bytes> packed;
    co_await FetchPackaged(content + listName, packed);
    if (!packed) co_return;  // the built-in file list stands in; nothing packaged to compare
    // Uses the flag of the list just read and leaves AppConst::usexor alone, as LoadPathMaps sets
    // that afterwards.
    if (usexor != storedNames.end() && usexor->second == "True") packed = Util::Xor(*packed, listName);
    const ExtractionLists::Entries files = ExtractionLists::ParseFileList(Util::DecompressText(*packed), listName);

    // The file list holds the md5 of every file as packaged, so only the copies are read.
    const std::string data = Util::DataPath();
    std::size_t differing = 0;
    std::string first;
    for (const auto& [path, md5] : files) {
        const std::string copy = data + stored(path);
        // A copy that is missing counts as differing, as does one whose md5 is not the listed one.
        // The loop goes on after the first difference to get the full count for the message.
        if (fs::is_regular_file(copy) && Util::md5file(copy) == md5) continue;
        if (differing++ == 0) first = path;
    }
    if (differing == 0) co_return;
    Util::LogWarning("Main: " + engine::Counted(differing, "packaged file") + (differing == 1 ? " differs" : " differ") +
                     " from the copies extracted for content version " + std::to_string(version_) + " (first: " +
                     first + "); raise \"main_version\" in " + AppConst::ConfName +
                     " or run with --fresh to extract them again");
}

engine::Routine Main::TrackedCopy(std::string file) {
    // Counted down when the copy ends in any way but a stop of Main itself, so the extraction
    // never waits for a copy that died.
    std::string failure;
    // An exception has to end here, because nobody awaits this routine: ExtractFiles only watches
    // the counter, and a copy that left without counting down would keep it waiting for good.
    try {
        co_await CopyStreamingFile(file);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) failures_.push_back({file, failure});
    --copiesRunning_;
}

engine::Routine Main::CopyStreamingFile(std::string file) {
    // With an md5 list both the packaged source and the saved copy use the mapped name, while
    // pending_files stays keyed by the listed path. That is why `file` is kept beside `name` for
    // the erase at the end.
    std::string name = file;
    if (path2md5_Map) {
        const auto entry = path2md5_Map->find(file);
        if (entry == path2md5_Map->end()) throw std::runtime_error("the md5 list has no entry for it");
        name = entry->second;
    }
    const std::string local = ExtractionLists::Trim(Util::AppContentPath() + name);
    const std::string save = ExtractionLists::Trim(Util::DataPath() + name);
    engine::RunFolders::Checker* checks = copyChecks_ ? &*copyChecks_ : nullptr;
    // Most copies share their folder: made once per extraction.
    if (const std::string folder = fs::path(save).parent_path().native(); madeFolders_.insert(folder).second) {
        try {
            CreateFolderOf(save, checks);
        } catch (...) {
            // The folder was marked as made before it was created. Without taking the mark back,
            // the other copies for it would skip the creation and fail on a missing folder.
            madeFolders_.erase(folder);
            throw;
        }
    }
    // Parked until a slot frees, then resumed where a wait for the end of the frame would be.
    while (copy_slots < 1) co_await slotWaiters_;
    if (OnAndroid()) {
        // Served straight into `save`, which is written only when the fetch succeeds.
        CheckPath(save, Act::Write, checks);
        // An optional, so the request can be made inside the slot's scope yet outlive it: the slot
        // goes to the next copy as soon as the transfer ends, while the result is still read
        // below.
        std::optional<PendingRequest> request;
        {
            CopySlot slot(copy_slots, slotWaiters_);
            request.emplace(local, save);
            auto finished = request->Finished();
            co_await finished;
        }
        if (!request->Succeeded()) {
            if ((*request)->result() == engine::WebRequest::Result::DataProcessingError) {
                throw std::runtime_error((*request)->error());  // `save` could not be written
            }
            throw std::runtime_error("cannot fetch " + local + ": " + Failure(**request));
        }
        request.reset();
        co_await engine::WaitForEndOfFrame{};
    } else {
        // Deleting what is at `save` comes first; a first launch finds nothing there, so the copy
        // makes its file exclusively and deletes only when that finds one.
        const PackagedFile source(local);
        // A copy from an earlier run is deleted when its packaged file is missing, so old content
        // does not pass for the current one.
        if (!source.IsOpen()) {
            RemoveIfPresent(save, checks);
            throw std::runtime_error("the packaged file " + local + " is missing");
        }
        // The slot is held over the wait for the end of the frame, although the copying itself
        // does not suspend. This spreads a long list over several frames, so the bar can move.
        CopySlot slot(copy_slots, slotWaiters_);
        source.CopyTo(save, checks);
        co_await engine::WaitForEndOfFrame{};
    }
    // Reached only by a copy that succeeded; each failure above throws past it and so keeps the
    // file on the pending list.
    pending_files.erase(file);
}

void Main::SavePendingList() {
    if (!pending_dirty) return;
    // Cleared before the writing, so the call from OnDestroy after a finished extraction does
    // nothing.
    pending_dirty = false;
    const std::string data = Util::DataPath();
    RemoveIfPresent(data + PendingListName);
    // With nothing left, list and marker both go. Otherwise only the list is rewritten: the marker
    // still names the right version, so the shorter list can be resumed.
    if (pending_files.empty()) {
        RemoveIfPresent(data + PendingVersionName);
        return;
    }
    ExtractionLists::WriteFileList(data + PendingListName, pending_files);
}

void Main::LoadPathMaps() {
    // The list read by this launch comes first, then the one saved in the data folder by an
    // earlier launch. With neither, a map already in AppConst is kept, and if there is none the
    // files go by their own paths.
    if (path2md5_Map) {
        AppConst::path2md5_Map = path2md5_Map;
    } else if (const std::string stored = Util::DataPath() + md5list_file; fs::exists(stored)) {
        AppConst::path2md5_Map = std::make_shared<AppConst::PathMap>(ExtractionLists::ReadMd5List(stored));
    }
    if (!AppConst::path2md5_Map) return;
    // Built in full before it is published. If two paths share an md5, the one visited last is the
    // one the reverse map returns.
    auto reversed = std::make_shared<AppConst::PathMap>();
    for (const auto& [path, md5] : *AppConst::path2md5_Map) (*reversed)[md5] = path;
    AppConst::md52path_Map = std::move(reversed);
    if (const auto usexor = AppConst::path2md5_Map->find("usexor");
        usexor != AppConst::path2md5_Map->end() && usexor->second == "True") {
        AppConst::usexor = true;
    }
}

void Main::StartGame() {
    if (unzip_bg) engine::Destroy(unzip_bg.Get());
    if (loadingbar_di_go) loadingbar_di_go->SetActive(false);
    if (engine::Image* background = loadingbar_di.Get()) {
        background->SetEnabled(true);
        // The component is enabled but its object switched off, so the image is hidden now and
        // shows again as soon as something activates the object.
        background->GetSceneObject().SetActive(false);
    }
    if (engine::Image* fill = loadingbar_image.Get()) {
        fill->SetEnabled(true);
        fill->GetSceneObject().SetActive(false);
    }
    if (engine::Text* text = unzip_text.Get()) {
        text->SetEnabled(true);
        text->SetText("");
    }
    // The launcher's own object is given up here, and what follows uses only statics, not this
    // Main's fields. GameBegin::Init has to run before Instanse is read, since the manager is
    // expected to exist once it returns; without one the launch fails as a start-up error.
    engine::Destroy(&GetSceneObject());
    GameBegin::Init();
    GameManager* manager = GameManager::Instanse.Get();
    if (!manager) throw std::logic_error("Main.StartGame: GameBegin.Init made no GameManager");
    manager->OnResourceInited();
}

}  // namespace AppFramework
