// The callback classes as scripts use them: an event reaches the "_Lua" variable as it is at the
// next drain, never inside the call, in push order across classes, from any thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "tests/sdk/SdkFixture.h"

namespace sdktest {
namespace {

class CallBacks : public SdkFixture {
protected:
    CallBacks() {
        AddDrainer();
        auto info = std::make_shared<services::AdInfo>();
        info->adUnitId = "unit-7";
        SetGlobal("info", std::shared_ptr<const services::AdInfo>(info));
        Run("seen = {} "
            "function describe(a) if type(a) == 'userdata' then return a.adUnitId end return tostring(a) end "
            "function handler(tag) return function(a) seen[#seen + 1] = tag .. ':' .. describe(a) end end");
    }
    std::string Seen() { return Eval<std::string>("table.concat(seen, ' ')"); }
};

struct Method {
    const char* cls;
    const char* method;
    const char* handle;
    const char* arg;       // Lua expression
    const char* received;  // what describe() makes of it
};

const Method kMethods[] = {
    {"BannerCallBack", "onBannerShow", "OnBannerShow_Lua", "info", "unit-7"},
    {"BannerCallBack", "onBannerClicked", "OnBannerClicked_Lua", "info", "unit-7"},
    {"BannerCallBack", "onBannerClose", "OnBannerClose_Lua", "info", "unit-7"},
    {"InterstitialAdCallBack", "onInterstitialAdShow", "OnInterstitialAdShow_Lua", "info", "unit-7"},
    {"InterstitialAdCallBack", "onInterstitialAdClicked", "OnInterstitialAdClicked_Lua", "info", "unit-7"},
    {"InterstitialAdCallBack", "onInterstitialAdClose", "OnInterstitialAdClose_Lua", "info", "unit-7"},
    {"RewardedVideoAdCallBack", "onRewardedVideoAdPlayStart", "OnRewardedVideoAdPlayStart_Lua", "info", "unit-7"},
    {"RewardedVideoAdCallBack", "onRewardedVideoAdPlayClicked", "OnRewardedVideoAdPlayClicked_Lua", "info", "unit-7"},
    {"RewardedVideoAdCallBack", "onRewardedVideoAdClosed", "OnRewardedVideoAdClosed_Lua", "info", "unit-7"},
    {"RewardedVideoAdCallBack", "onReward", "OnReward_Lua", "info", "unit-7"},
    {"ThemeCallBack", "onTheme", "OnTheme_Lua", "true", "true"},
    {"InviteCallBack", "onCode", "OnCode_Lua", "'abc'", "abc"},
};

// What happens to the variable between the event and the drain, and what the drain then calls.
struct Change {
    const char* name;
    bool setAtEvent;
    const char* after;  // Lua statement on obj, or ""
    const char* expect; // "%" stands for the received argument
};

const Change kChanges[] = {
    {"Kept", true, "", "old:%"},
    {"Replaced", true, "obj.H = handler('new')", "new:%"},
    {"Emptied", true, "obj.H = nil", ""},
    {"SetLate", false, "obj.H = handler('new')", ""},
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST_F(CallBacks, HandleAtDrain) {
    for (const Method& m : kMethods) {
        for (const Change& c : kChanges) {
            SCOPED_TRACE(std::string(m.method) + " " + c.name);
            Run("seen = {} obj = MySdk." + std::string(m.cls) + ".New()");
            if (c.setAtEvent) Run(std::string("obj.") + m.handle + " = handler('old')");
            Run(std::string("obj:") + m.method + "(" + m.arg + ")");
            EXPECT_EQ(Seen(), "") << "ran inside the call";
            Run(Replace(c.after, "obj.H", std::string("obj.") + m.handle));
            host.Step();
            EXPECT_EQ(Seen(), Replace(c.expect, "%", m.received));
            host.Step();
            EXPECT_EQ(Seen(), Replace(c.expect, "%", m.received)) << "ran twice";
        }
    }
}

TEST_F(CallBacks, OneDrainInPushOrder) {
    Run("r = MySdk.RewardedVideoAdCallBack.New() b = MySdk.BannerCallBack.New() "
        "r.OnRewardedVideoAdPlayStart_Lua = handler('start') r.OnReward_Lua = handler('reward') "
        "r.OnRewardedVideoAdClosed_Lua = handler('closed') b.OnBannerClicked_Lua = handler('banner') "
        "r:onRewardedVideoAdPlayStart(info) b:onBannerClicked(info) r:onReward(info) r:onRewardedVideoAdClosed(info)");
    host.Step();
    EXPECT_EQ(Seen(), "start:unit-7 banner:unit-7 reward:unit-7 closed:unit-7");
}

TEST_F(CallBacks, ClassWideValues) {
    EXPECT_FALSE(Eval<bool>("MySdk.ThemeCallBack.theme"));
    EXPECT_EQ(Eval<std::string>("MySdk.InviteCallBack.code"), "");
    Run("MySdk.ThemeCallBack.New():onTheme(true) MySdk.InviteCallBack.New():onCode('X1')");
    EXPECT_TRUE(Eval<bool>("MySdk.ThemeCallBack.theme"));
    EXPECT_EQ(Eval<std::string>("MySdk.InviteCallBack.code"), "X1");
    host.Step();
    EXPECT_EQ(Seen(), "");
    Run("MySdk.ThemeCallBack.theme = false MySdk.InviteCallBack.code = 'Y'");
    EXPECT_FALSE(Eval<bool>("MySdk.ThemeCallBack.theme"));
    EXPECT_EQ(Eval<std::string>("MySdk.InviteCallBack.code"), "Y");
}

TEST_F(CallBacks, SharedInstances) {
    EXPECT_TRUE(Eval<bool>("MySdk.ThemeCallBack.getThemeCallBack() == MySdk.ThemeCallBack.getThemeCallBack()"));
    EXPECT_TRUE(Eval<bool>("MySdk.InviteCallBack.getInviteCallBack() == MySdk.InviteCallBack.getInviteCallBack()"));
    EXPECT_FALSE(Eval<bool>("MySdk.ThemeCallBack.New() == MySdk.ThemeCallBack.New()"));
    EXPECT_FALSE(Eval<bool>("MySdk.ThemeCallBack.New() == MySdk.ThemeCallBack.getThemeCallBack()"));
}

TEST_F(CallBacks, NewTakesNoArguments) {
    for (const char* cls : {"BannerCallBack", "InterstitialAdCallBack", "RewardedVideoAdCallBack", "ThemeCallBack",
                            "InviteCallBack"}) {
        EXPECT_EQ(ErrorOf(std::string("MySdk.") + cls + ".New(1)"),
                  std::string("invalid arguments to ctor method: MySdk.") + cls + ".New");
    }
}

TEST_F(CallBacks, ReadingGivesTheSameFunction) {
    Run("b = MySdk.BannerCallBack.New() f = handler('x') b.OnBannerShow_Lua = f "
        "c = MySdk.BannerCallBack.New() c.OnBannerClose_Lua = b.OnBannerShow_Lua");
    EXPECT_TRUE(Eval<bool>("b.OnBannerShow_Lua == f"));
    EXPECT_TRUE(Eval<bool>("b.OnBannerClicked_Lua == nil"));
    Run("c:onBannerClose(info)");
    host.Step();
    EXPECT_EQ(Seen(), "x:unit-7");
}

// The handler's message and traceback are reported once, by the drain; what was queued behind it
// waits for the next drain.
TEST_F(CallBacks, RaisingHandler) {
    Run("b = MySdk.BannerCallBack.New() b.OnBannerShow_Lua = function() error('boom') end "
        "b.OnBannerClose_Lua = handler('after') b:onBannerShow(info) b:onBannerClose(info)");
    host.Console().Clear();
    host.Step();
    EXPECT_EQ(Seen(), "");
    const auto errors = host.Console().Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OnBannerShow_Lua"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("boom"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("traceback"), std::string::npos) << errors[0];
    host.Step();
    EXPECT_EQ(Seen(), "after:unit-7");
}

// Two SDK threads raise events while the main thread replaces the handles every frame: every
// event whose handle was set is delivered once, on the main thread.
TEST_F(CallBacks, TwoThreadsWhileReplacing) {
    Run("n = 0 b = MySdk.BannerCallBack.New() r = MySdk.RewardedVideoAdCallBack.New() "
        "function count() n = n + 1 end b.OnBannerShow_Lua = count r.OnReward_Lua = count");
    auto banner = host.Eval<std::shared_ptr<MySdk::BannerCallBack>>("b");
    auto rewarded = host.Eval<std::shared_ptr<MySdk::RewardedVideoAdCallBack>>("r");
    ASSERT_TRUE(banner && rewarded);
    auto info = std::make_shared<const services::AdInfo>();
    constexpr int kEach = 2000;
    std::atomic<int> running{2};
    std::thread one([&] {
        for (int i = 0; i < kEach; ++i) banner->onBannerShow(info);
        --running;
    });
    std::thread two([&] {
        for (int i = 0; i < kEach; ++i) rewarded->onReward(info);
        --running;
    });
    while (running.load() > 0) {
        Run("b.OnBannerShow_Lua = function() count() end r.OnReward_Lua = function() count() end");
        host.Step();
    }
    one.join();
    two.join();
    host.Step();
    EXPECT_EQ(Eval<int>("n"), 2 * kEach);
}

}  // namespace
}  // namespace sdktest
