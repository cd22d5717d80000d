/*
 * Turns script-driver commands into calls on the local consent service, the local second network
 * and the world's pause state. Each handler looks its service up when the command runs, checks the
 * arguments, and either queues a scripted answer for a later request or acts at once on what is on
 * screen. An empty string reports success, a state command returns its line, and refusals go
 * through ScriptDriver::fail.
 */
#include "platform/local/local_second_commands.h"

#include "engine/core/debug/script_driver.h"
#include "platform/local/local_consent.h"
#include "platform/local/local_second_network.h"

namespace platform::local {
namespace {

using engine::ScriptDriver;

/// An optional last argument of seconds at `index`; -1 when absent; none when it is no number.
std::optional<double> secondsAt(const ScriptDriver::Args& a, size_t index) {
    if (a.size() <= index) return -1.0;
    std::optional<float> s = ScriptDriver::number(a[index]);
    // Negative input is refused along with text that is no number, so -1 can only mean that the
    // argument was left out.
    if (!s || *s < 0) return std::nullopt;
    return double(*s);
}

std::string consentNext(LocalConsent& consent, const ScriptDriver::Args& a) {
    // The word "next" is still a[0] here, so the target is a[1], the outcome a[2] and the optional
    // delay a[3].
    if (a.size() < 3 || a.size() > 4)
        return ScriptDriver::fail("usage: consent next update|form OUTCOME [SECONDS]");
    // The delay is checked before the outcome is looked at, so a bad delay scripts nothing.
    std::optional<double> seconds = secondsAt(a, 3);
    if (!seconds) return ScriptDriver::fail("the delay is a number of seconds, 0 or more");
    const std::string& outcome = a[2];
    if (a[1] == "update") {
        // A missing delay goes on to the service as -1; unlike the form branch, this one puts no
        // default in its place.
        if (outcome == "error")
            consent.scriptUpdate(ConsentUpdate::Error, *seconds);
        else if (outcome == "allow")
            consent.scriptUpdate(ConsentUpdate::Allow, *seconds);
        else if (outcome == "form")
            consent.scriptUpdate(ConsentUpdate::Form, *seconds);
        else
            return ScriptDriver::fail("an update answers error, allow or form");
        return {};
    }
    if (a[1] == "form") {
        // Without a delay the form answers after 0.5 seconds. An explicit 0 is kept as 0, since
        // only the negative marker is replaced.
        double after = *seconds < 0 ? 0.5 : *seconds;
        if (outcome == "accept")
            consent.scriptForm(FormAnswer::Accept, after);
        else if (outcome == "decline")
            consent.scriptForm(FormAnswer::Decline, after);
        else if (outcome == "error")
            consent.scriptForm(FormAnswer::Error, after);
        else
            return ScriptDriver::fail("a form answers accept, decline or error");
        return {};
    }
    return ScriptDriver::fail("usage: consent next update|form OUTCOME [SECONDS]");
}

std::string secondNext(LocalSecondNetwork& network, const ScriptDriver::Args& a) {
    // The paid form has five arguments and is taken out first, because what follows accepts
    // exactly three. A paid command with another count falls through to the usage text.
    if (a.size() == 5 && a[1] == "paid") {
        std::optional<float> micros = ScriptDriver::number(a[2]);
        if (!micros || *micros < 0) return ScriptDriver::fail("micros are a number, 0 or more");
        // The conversion drops any fraction, so 12.7 micros become 12. The currency is passed on
        // as typed, without a check.
        AdValue value{int64_t(*micros), a[3], AdValue::Precision::Unknown};
        bool known = false;
        // The word must match precisionName exactly, capitals included; this is also the spelling
        // the network writes to its log.
        for (auto p : {AdValue::Precision::Unknown, AdValue::Precision::Estimated,
                       AdValue::Precision::PublisherProvided, AdValue::Precision::Precise})
            if (a[4] == precisionName(p)) {
                value.precision = p;
                known = true;
            }
        // Without this flag a misspelt precision would be scripted as Unknown, the value the
        // struct starts with.
        if (!known)
            return ScriptDriver::fail("precision is Unknown, Estimated, PublisherProvided or Precise");
        network.scriptPaid(value);
        return {};
    }
    if (a.size() != 3) return ScriptDriver::fail("usage: second next start|mrec|appopen|show|paid ...");
    const std::string& what = a[1];
    const std::string& outcome = a[2];
    // Target and outcome are tested together, so a known target with a wrong outcome, such as
    // start fill, reaches the final usage message and queues nothing.
    if (what == "start" && (outcome == "ok" || outcome == "fail")) {
        network.scriptStart(outcome == "ok");
        return {};
    }
    if ((what == "mrec" || what == "appopen") && (outcome == "fill" || outcome == "nofill")) {
        if (what == "mrec")
            network.scriptMrecLoad(outcome == "fill");
        else
            network.scriptAppOpenLoad(outcome == "fill");
        return {};
    }
    if (what == "show" && (outcome == "ok" || outcome == "failed")) {
        network.scriptAppOpenShow(outcome == "ok");
        return {};
    }
    return ScriptDriver::fail("usage: second next start ok|fail, mrec|appopen fill|nofill, show ok|failed");
}

}  // namespace

// The handlers hold the world by reference, so it must outlive the commands. The services may be
// installed after this call, as they are looked up on each use.
void addConsentAndSecondNetworkCommands(ScriptDriver& driver, engine::World& world) {
    driver.addCommand(
        "consent", "next|accept|decline|reset|state ...", -1, [&world](const ScriptDriver::Args& a) {
            LocalConsent* consent = LocalConsent::of(world);
            if (!consent) return ScriptDriver::fail("no local consent service is installed");
            if (a.empty()) return ScriptDriver::fail("usage: consent next|accept|decline|reset|state ...");
            if (a[0] == "next") return consentNext(*consent, a);
            if (a.size() == 1 && (a[0] == "accept" || a[0] == "decline"))
                return consent->answer(a[0] == "accept") ? std::string()
                                                         : ScriptDriver::fail("no consent form is up");
            if (a.size() == 1 && a[0] == "reset") {
                consent->reset();
                return std::string();
            }
            if (a.size() == 1 && a[0] == "state") return consent->stateLine();
            return ScriptDriver::fail("usage: consent next|accept|decline|reset|state ...");
        });
    driver.addCommand("second", "next|tap|close|state ...", -1, [&world](const ScriptDriver::Args& a) {
        LocalSecondNetwork* network = LocalSecondNetwork::of(world);
        if (!network) return ScriptDriver::fail("no local second network is installed");
        if (a.empty()) return ScriptDriver::fail("usage: second next|tap|close|state ...");
        if (a[0] == "next") return secondNext(*network, a);
        if (a.size() == 1 && a[0] == "tap")
            return network->tapMrec() ? std::string() : ScriptDriver::fail("no medium rectangle is up");
        if (a.size() == 1 && a[0] == "close")
            return network->closeAppOpen() ? std::string() : ScriptDriver::fail("no app-open advert is up");
        if (a.size() == 1 && a[0] == "state") return network->stateLine();
        return ScriptDriver::fail("usage: second next|tap|close|state ...");
    });
    driver.addCommand("window", "minimise|restore", 1, [&world](const ScriptDriver::Args& a) {
        if (a[0] == "minimise") {
            // The second network listens to the world's pausing event and turns it into background
            // and foreground states for the game.
            world.setPaused(true);
            return std::string();
        }
        if (a[0] == "restore") {
            world.setPaused(false);
            return std::string();
        }
        return ScriptDriver::fail("window minimise or window restore");
    });
}

}  // namespace platform::local
