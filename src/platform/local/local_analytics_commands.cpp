/*
 * Turns the words of two script commands into changes on the local analytics log and the local
 * remote configuration. Each handler finds its service in the world when the command runs, then
 * passes the words to a parser that checks their number and spelling before it changes anything.
 * An empty string is the answer for success, and ScriptDriver::fail builds the answer for an
 * error.
 */
#include "engine/core/debug/script_driver.h"
#include "platform/local/local_analytics.h"
#include "platform/local/local_remote_config.h"

namespace platform::local {
namespace {

using engine::ScriptDriver;

std::string analyticsCommand(AnalyticsLog& log, const ScriptDriver::Args& a) {
    if (a.size() == 2 && a[0] == "deps" && (a[1] == "ok" || a[1] == "fail")) {
        // Nothing is sent out here: the value is read by the next checkDependencies call and stays
        // until another command changes it.
        log.dependencies = a[1] == "ok" ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
        return {};
    }
    // The third word is checked here and the service name below, so a wrong name gets its own
    // message instead of the usage line.
    if (a.size() == 3 && a[0] == "refuse" && (a[2] == "on" || a[2] == "off")) {
        bool on = a[2] == "on";
        if (a[1] == "cloud")
            log.refuseCloud = on;
        else if (a[1] == "attribution")
            log.refuseAttribution = on;
        else if (a[1] == "game")
            log.refuseGameAnalytics = on;
        else
            return ScriptDriver::fail("unknown service '" + a[1] + "' (cloud, attribution, game)");
        return {};
    }
    return ScriptDriver::fail("usage: analytics deps ok|fail | analytics refuse SERVICE on|off");
}

std::string remoteNext(LocalRemoteConfig& remote, const ScriptDriver::Args& a) {
    // Needs at least two words, which remoteCommand has checked before calling.
    const std::string& outcome = a[1];
    if (outcome == "throttled") {
        // Throttled is the one outcome that takes a third word. A missing, unreadable or negative
        // number ends in the usage error, while 0 is accepted.
        std::optional<float> seconds = a.size() == 3 ? ScriptDriver::number(a[2]) : std::nullopt;
        if (!seconds || *seconds < 0) return ScriptDriver::fail("usage: remote next throttled SECONDS");
        remote.scriptFetch(FetchOutcome::Throttled, *seconds);
        return {};
    }
    if (a.size() != 2) return ScriptDriver::fail("usage: remote next OUTCOME");
    if (outcome == "completed")
        remote.scriptFetch(FetchOutcome::Completed);
    else if (outcome == "cancelled")
        remote.scriptFetch(FetchOutcome::Cancelled);
    else if (outcome == "faulted")
        remote.scriptFetch(FetchOutcome::Faulted);
    else if (outcome == "pending")
        remote.scriptFetch(FetchOutcome::Pending);
    else
        return ScriptDriver::fail("unknown outcome '" + outcome +
                                  "' (completed, cancelled, faulted, throttled, pending)");
    return {};
}

std::string remoteCommand(LocalRemoteConfig& remote, const ScriptDriver::Args& a) {
    if (a.size() >= 2 && a[0] == "next") return remoteNext(remote, a);
    if (a.size() >= 2 && a[0] == "set") {
        std::string json;
        // The driver has split the JSON at its spaces, so the words are joined again with one
        // space between: {"a": and 1} become {"a": 1}.
        for (std::size_t i = 1; i < a.size(); ++i) json += (i > 1 ? " " : "") + a[i];
        // Parsed before the write, so text that is not a JSON object leaves the present override
        // as it was.
        if (!parseConfigValues(json)) return ScriptDriver::fail("remote set takes one JSON object");
        return remote.writeOverride(json) ? std::string()
                                          : ScriptDriver::fail("the override file cannot be written");
    }
    if (a.size() == 1 && a[0] == "clear")
        return remote.removeOverride() ? std::string()
                                       : ScriptDriver::fail("the override file cannot be removed");
    return ScriptDriver::fail("usage: remote next OUTCOME [SECONDS] | remote set JSON | remote clear");
}

}  // namespace

void addAnalyticsCommands(ScriptDriver& driver, engine::World& world) {
    driver.addCommand("analytics", "deps ok|fail | refuse SERVICE on|off", -1,
                      [&world](const ScriptDriver::Args& a) {
                          // Looked up on each call, so the command may be added before the service
                          // is installed. The world is captured by reference and must outlive the
                          // command.
                          auto* cloud = LocalCloudAnalytics::of(world);
                          if (!cloud) return ScriptDriver::fail("no local analytics are installed");
                          return analyticsCommand(cloud->log(), a);
                      });
    driver.addCommand("remote", "next OUTCOME [SECONDS] | set JSON | clear", -1,
                      [&world](const ScriptDriver::Args& a) {
                          auto* remote = LocalRemoteConfig::of(world);
                          if (!remote)
                              return ScriptDriver::fail("no local remote configuration is installed");
                          return remoteCommand(*remote, a);
                      });
}

}  // namespace platform::local
