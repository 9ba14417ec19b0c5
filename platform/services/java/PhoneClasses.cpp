#include "platform/services/java/PhoneClasses.h"

#include <memory>
#include <string>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/DeviceProfile.h"
#include "platform/services/java/JavaException.h"
#include "platform/services/java/NativeTimer.h"

namespace services {

namespace {

constexpr const char* kPackageManager = "android.content.pm.PackageManager";
constexpr const char* kPackageInfo = "android.content.pm.PackageInfo";
constexpr const char* kTimeZone = "java.util.TimeZone";
constexpr const char* kLocale = "java.util.Locale";

using T = JavaType;

// A text key of the current profile; the profile's null stays a Java null.
JavaValue ProfileText(const char* key) {
    auto profile = engine::DeviceProfile::Current();
    if (profile->IsNull(key)) return std::monostate{};
    return profile->Get(key, engine::DeviceProfile::Defaults().at(key).get<std::string>());
}

JavaValue ProfileInt(const char* key) {
    return static_cast<std::int32_t>(
        engine::DeviceProfile::Current()->Get(key, engine::DeviceProfile::Defaults().at(key).get<int>()));
}

// A Java-side object carrying one value taken when it was made.
struct Holder : JavaInstance {
    Holder(std::string className, JavaValue held) : JavaInstance(std::move(className)), value(std::move(held)) {}
    JavaValue value;
};

std::shared_ptr<JavaInstance> Make(const char* className, JavaValue value = std::monostate{}) {
    return std::make_shared<Holder>(className, std::move(value));
}

JavaValue HeldBy(JavaInstance& self) { return static_cast<Holder&>(self).value; }

// The helpers that take the activity dereference it, as the phone's do.
void RequireActivity(const JavaArgs& args, const char* method) {
    if (std::holds_alternative<std::monostate>(args.at(0))) {
        throw JavaException("java.lang.NullPointerException", std::string(method) + " was given a null activity");
    }
}

JavaClassDef Player() {
    JavaClassDef c(kPlayerClass);
    c.StaticField("currentActivity", T::Object, []() -> JavaValue {
        if (!engine::DeviceProfile::Current()->Get("hasActivity", true)) return std::monostate{};
        return Make(kActivityClass);
    });
    return c;
}

JavaClassDef Activity() {
    JavaClassDef c(kActivityClass);
    c.Method("getPackageManager", T::Object, {}, [](JavaInstance&, const JavaArgs&) -> JavaValue {
        return Make(kPackageManager);
    });
    c.Method("getPackageName", T::String, {}, [](JavaInstance&, const JavaArgs&) -> JavaValue {
        return engine::Application::identifier();
    });
    return c;
}

JavaClassDef PackageManager() {
    JavaClassDef c(kPackageManager);
    c.Method("getPackageInfo", T::Object, {T::String, T::Int}, [](JavaInstance&, const JavaArgs& args) -> JavaValue {
        const auto* name = std::get_if<std::string>(&args[0]);
        // The phone knows one package here: the game's own.
        if (!name || *name != engine::Application::identifier()) {
            throw JavaException("android.content.pm.PackageManager$NameNotFoundException", name ? *name : "null");
        }
        return Make(kPackageInfo, ProfileInt("versionCode"));
    });
    return c;
}

JavaClassDef PackageInfo() {
    JavaClassDef c(kPackageInfo);
    c.Field("versionCode", T::Int, &HeldBy);
    return c;
}

JavaClassDef Build() {
    JavaClassDef c("android.os.Build");
    c.StaticField("MANUFACTURER", T::String, [] { return ProfileText("manufacturer"); });
    c.StaticField("PRODUCT", T::String, [] { return ProfileText("deviceProduct"); });
    c.StaticField("TYPE", T::String, [] { return ProfileText("deviceType"); });
    c.StaticField("CPU_ABI", T::String, [] { return ProfileText("cpuAbi"); });
    return c;
}

JavaClassDef BuildVersion() {
    JavaClassDef c("android.os.Build$VERSION");
    c.StaticField("RELEASE", T::String, [] { return ProfileText("osVersion"); });
    c.StaticField("SDK_INT", T::Int, [] { return ProfileInt("sdkInt"); });
    return c;
}

// getDefault takes the profile's value at that call; the object keeps it, as the phone's does.
JavaClassDef Holding(const char* className, const char* key, const char* reader) {
    JavaClassDef c(className);
    c.StaticMethod("getDefault", T::Object, {}, [className, key](const JavaArgs&) -> JavaValue {
        return Make(className, ProfileText(key));
    });
    c.Method(reader, T::String, {}, [](JavaInstance& self, const JavaArgs&) { return HeldBy(self); });
    return c;
}

JavaClassDef NetworkUtils() {
    JavaClassDef c("com.network.NetworkUtils");
    c.StaticMethod("GetAndroid_network", T::String, {T::Object}, [](const JavaArgs& args) {
        RequireActivity(args, "GetAndroid_network");
        return ProfileText("networkType");
    });
    c.StaticMethod("GetAndroid_network_plugin", T::String, {}, [](const JavaArgs&) {
        return ProfileText("networkPlugin");
    });
    return c;
}

JavaClassDef SystemPropertiesHelper() {
    JavaClassDef c("com.systemproperties.SystemPropertiesHelper");
    c.StaticMethod("getSystemProperties", T::String, {T::String}, [](const JavaArgs& args) -> JavaValue {
        const auto* name = std::get_if<std::string>(&args[0]);
        if (name && *name == "ro.build.characteristics") return ProfileText("product");
        return std::monostate{};
    });
    c.StaticMethod("createSettings", T::String, {T::Object}, [](const JavaArgs& args) {
        RequireActivity(args, "createSettings");
        return ProfileText("settings");
    });
    c.StaticMethod("getSimState", T::Int, {T::Object}, [](const JavaArgs& args) {
        RequireActivity(args, "getSimState");
        return ProfileInt("simState");
    });
    c.StaticMethod("getMCC", T::String, {T::Object}, [](const JavaArgs& args) {
        RequireActivity(args, "getMCC");
        return ProfileText("mcc");
    });
    c.StaticMethod("getUserAgent", T::String, {}, [](const JavaArgs&) { return ProfileText("userAgent"); });
    return c;
}

}  // namespace

std::vector<JavaClassDef> PhoneClasses() {
    std::vector<JavaClassDef> classes;
    classes.push_back(Player());
    classes.push_back(Activity());
    classes.push_back(PackageManager());
    classes.push_back(PackageInfo());
    classes.push_back(Build());
    classes.push_back(BuildVersion());
    classes.push_back(Holding(kTimeZone, "timeZone", "getID"));
    classes.push_back(Holding(kLocale, "language", "toString"));
    classes.push_back(NetworkUtils());
    classes.push_back(SystemPropertiesHelper());
    classes.push_back(NativeTimerClass());
    return classes;
}

}  // namespace services
