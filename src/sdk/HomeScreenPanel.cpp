// The debug panel: each button present gets one click listener calling its operation, in a
// fixed order; the listeners skip a component destroyed meanwhile.
#include "src/sdk/HomeScreen.h"

namespace MySdk {

void HomeScreen::WirePanelButtons() {
    const std::pair<engine::Ref<engine::Button>*, void (HomeScreen::*)()> wiring[] = {
        {&showInterstitialButton, &HomeScreen::ShowInterstitial},
        {&showRewardedButton, &HomeScreen::ShowRewardedAd},
        {&showBannerButton, &HomeScreen::ToggleBanner},
        {&showMRecButton, &HomeScreen::ToggleMRec},
        {&mediationDebuggerButton, &HomeScreen::ShowMediationDebugger},
        {&resetInitButton, &HomeScreen::InitUser},
        {&nextButton, &HomeScreen::RequestNext},
    };
    for (const auto& [button, operation] : wiring) {
        engine::Button* target = button->Get();
        if (!target) continue;
        target->onClick->AddListener([self = engine::Ref<HomeScreen>(this), call = operation] {
            if (HomeScreen* home = self.Get()) (home->*call)();
        });
    }
}

void HomeScreen::ShowMediationDebugger() { Mediation().ShowMediationDebugger(); }

}  // namespace MySdk
