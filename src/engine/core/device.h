#pragma once
// What the game asks of the device: internet reachability, the display's refresh rate, the
// application's identifier, and opening a web address.
//
// Web addresses open only for http and https, through an argument vector (never a shell); when
// headless they are recorded and not opened.

#include <string>
#include <vector>

namespace engine {

class Device {
public:
    bool internetReachable() const { return internetReachable_; }
    void setInternetReachable(bool reachable) { internetReachable_ = reachable; }
    /// Frames per second of the display.
    int refreshRate() const { return refreshRate_; }
    void setRefreshRate(int hz) { refreshRate_ = hz > 0 ? hz : 60; }
    const std::string& applicationId() const { return applicationId_; }
    void setApplicationId(std::string id) { applicationId_ = std::move(id); }
    bool headless() const { return headless_; }
    void setHeadless(bool headless) { headless_ = headless; }

    /// Opens the address in the browser; false (and a logged error) for anything but http(s).
    bool openUrl(const std::string& url);
    /// Every address asked for, opened or not.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    bool internetReachable_ = true, headless_ = false;
    int refreshRate_ = 60;
    std::string applicationId_ = "com.ardentfall.game";
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
