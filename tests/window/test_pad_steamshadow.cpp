// Steam's virtual pad stands for a handheld's raw Valve controller only: beside it, the raw
// controller is let go, while any other pad, and the virtual pad itself, still steer.
#include <gtest/gtest.h>

#include <vector>

#include "steamshadow.h"

namespace grevo::testing {
namespace {

TEST(SteamShadow, OnlyTheRawValveControllerIsLetGoBesideSteamsVirtualPad) {
    const DeviceIds virtualPad{0x28de, 0x11ff};
    const DeviceIds deckControls{0x28de, 0x1205};
    const DeviceIds steamController{0x28de, 0x1142};
    const DeviceIds xbox{0x045e, 0x028e};
    const DeviceIds dualSense{0x054c, 0x0ce6};
    struct Case {
        const char* name;
        DeviceIds device;
        std::vector<DeviceIds> others;
        bool shadowed;
    };
    const Case cases[] = {
        {"a handheld's own controls beside the virtual pad", deckControls, {virtualPad}, true},
        {"a Steam Controller beside the virtual pad and a pad",
         steamController,
         {xbox, virtualPad},
         true},
        {"a handheld's own controls alone", deckControls, {}, false},
        {"a handheld's own controls beside another pad", deckControls, {xbox}, false},
        {"an Xbox pad beside the virtual pad", xbox, {virtualPad}, false},
        {"a PlayStation pad beside the virtual pad and the raw controls",
         dualSense,
         {deckControls, virtualPad},
         false},
        {"the virtual pad beside another virtual pad", virtualPad, {virtualPad}, false},
        {"the virtual pad beside the raw controls", virtualPad, {deckControls}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shadowedBySteam(c.device, c.others), c.shadowed) << c.name;
    }
}

}  // namespace
}  // namespace grevo::testing
