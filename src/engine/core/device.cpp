#include "engine/core/device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine {
namespace {

bool safeWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 32 && c < 127; });
    return scheme && printable && url.size() < 2048;
}

}  // namespace

bool Device::openUrl(const std::string& url) {
    FAIL_IF(!safeWebAddress(url), "refusing to open an address that is not a plain http(s) link", false);
    openedUrls_.push_back(url);
    if (headless_) {
        log::info("open url (headless, not opened): {}", url);
        return true;
    }
    // xdg-open takes the address as one argument; no shell sees it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    FAIL_IF(rc != 0, "xdg-open could not be started", false);
    // Reaped when it ends, so no finished opener lingers until the game exits.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
