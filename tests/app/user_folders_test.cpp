// The store and the program cache live in the user's folders: the XDG variable when it is set and
// not empty, else under the home folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/runtime.h"

namespace {

// Sets (or, with none, unsets) an environment variable for one scope, and puts it back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserFolders, TheXdgFolderWhenSetElseUnderHome) {
    struct Case {
        const char* name;
        std::optional<std::string> data, cache;
        const char *prefs, *programs;
    };
    const Case cases[] = {
        {"set", "/x/data", "/x/cache", "/x/data/ardentfall/prefs.db", "/x/cache/ardentfall/programs"},
        {"unset", std::nullopt, std::nullopt, "/home/p/.local/share/ardentfall/prefs.db",
         "/home/p/.cache/ardentfall/programs"},
        {"empty", "", "", "/home/p/.local/share/ardentfall/prefs.db", "/home/p/.cache/ardentfall/programs"},
    };
    ScopedEnv home("HOME", "/home/p");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv data("XDG_DATA_HOME", c.data), cache("XDG_CACHE_HOME", c.cache);
        EXPECT_EQ(app::defaultPrefsFile(), c.prefs);
        EXPECT_EQ(app::defaultProgramCache(), c.programs);
    }
}

}  // namespace
