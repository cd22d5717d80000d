/*
 * Registers one "advert" script command that steers the local advert network. The handler looks up
 * the network, picks an action by the first argument and leaves the longer verbs to next and fill.
 * Those check their arguments before they touch the network, then answer an empty string, or a
 * failure text when something does not fit.
 */
#include "platform/local/local_ad_commands.h"

#include "engine/core/debug/script_driver.h"
#include "platform/local/local_ad_network.h"

namespace platform::local {
namespace {

using engine::ScriptDriver;

std::string next(LocalAdNetwork& network, const ScriptDriver::Args& a) {
    // The arguments still include the verb, so "next rewarded earned" counts as three and the kind
    // sits at index 1.
    if (a.size() != 3) return ScriptDriver::fail("usage: advert next KIND OUTCOME");
    const std::string& what = a[1];
    const std::string& outcome = a[2];
    if (what == "start") {
        if (outcome != "ok" && outcome != "fail")
            return ScriptDriver::fail("advert next start takes ok or fail");
        network.scriptStart(outcome == "ok");
        return {};
    }
    if (what == "impression") {
        if (outcome != "norevenue") return ScriptDriver::fail("advert next impression takes norevenue");
        network.scriptImpressionWithoutRevenue();
        return {};
    }
    // "start" and "impression" were handled above, so only words meant as advert kinds get here.
    std::optional<AdKind> kind = kindFromName(what);
    if (!kind)
        return ScriptDriver::fail("unknown advert kind '" + what + "' (interstitial, rewarded, banner)");
    // The first three outcomes script a show, the last two a load: "nofill" passes false to
    // scriptLoad and "fill" passes true.
    if (outcome == "earned")
        network.scriptShow(*kind, ShowOutcome::Earned);
    else if (outcome == "closed")
        network.scriptShow(*kind, ShowOutcome::ClosedEarly);
    else if (outcome == "failed")
        network.scriptShow(*kind, ShowOutcome::FailedToShow);
    else if (outcome == "nofill")
        network.scriptLoad(*kind, false);
    else if (outcome == "fill")
        network.scriptLoad(*kind, true);
    else
        return ScriptDriver::fail("unknown outcome '" + outcome + "' (earned, closed, failed, nofill, fill)");
    return {};
}

std::string fill(LocalAdNetwork& network, const ScriptDriver::Args& a) {
    if (a.size() < 2 || a.size() > 3) return ScriptDriver::fail("usage: advert fill RATE [UNIT]");
    std::optional<float> rate = ScriptDriver::number(a[1]);
    // Both ends are allowed, so 0 and 1 pass while 1.5 is refused. The empty check comes first
    // because text that is no number has no value to compare.
    if (!rate || *rate < 0 || *rate > 1) return ScriptDriver::fail("a fill rate lies between 0 and 1");
    // "fill 0.5" sets the common rate and leaves the entries of single units as they are; "fill 0
    // UNIT" sets that unit's entry alone.
    if (a.size() == 3)
        network.settings().unitFillRate[a[2]] = *rate;
    else
        network.settings().fillRate = *rate;
    return {};
}

}  // namespace

void addAdvertCommands(ScriptDriver& driver, engine::World& world) {
    // The world is captured by reference and must outlive the command. The network is looked up on
    // each call, so the command can be added before a network is installed.
    driver.addCommand("advert", "next|fill|close|back|state ...", -1, [&world](const ScriptDriver::Args& a) {
        LocalAdNetwork* network = LocalAdNetwork::of(world);
        if (!network) return ScriptDriver::fail("no local advert network is installed");
        if (a.empty()) return ScriptDriver::fail("usage: advert next|fill|close|back|state ...");
        const std::string& verb = a[0];
        if (verb == "next") return next(*network, a);
        if (verb == "fill") return fill(*network, a);
        // Verbs without arguments insist on a size of 1, so "state now" falls through to the usage
        // text.
        if (verb == "state" && a.size() == 1) return network->stateLine();
        if (verb == "close" && a.size() == 1)
            return network->pressClose() ? std::string("closed")
                                         : ScriptDriver::fail("no close button is up");
        if (verb == "back" && a.size() == 1)
            return network->closeEarly() ? std::string("closed early")
                                         : ScriptDriver::fail("no advert is up");
        return ScriptDriver::fail("usage: advert next|fill|close|back|state ...");
    });
}

}  // namespace platform::local
