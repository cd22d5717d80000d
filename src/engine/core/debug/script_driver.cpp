/*
 * Turns lines of text into calls on the World and its Input. pump() lets busy() finish what an
 * earlier command began, then takes lines from nextLine() and hands them to execute(), which looks
 * the name up in commands_ and runs it. A command that needs frames returns at once and leaves its
 * state in framesLeft_, releaseAt_, drag_ or waitLeft_; busy() works that off one step per pump().
 */
#include "engine/core/debug/script_driver.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/world.h"

namespace engine {

ScriptDriver::ScriptDriver(World& world, std::istream& in, std::ostream& out, bool blocking)
    : world_(world), in_(in), out_(out), blocking_(blocking) {
    addCoreCommands();
    if (!blocking_) {
        reader_ = std::thread([this] {
            std::string line;
            while (std::getline(in_, line)) {
                // The lock covers the push and not the getline, so pump() can take lines while
                // this thread waits for input.
                std::lock_guard lock(mutex_);
                lines_.push_back(line);
            }
            std::lock_guard lock(mutex_);
            inputEnded_ = true;
        });
        reader_.detach();  // a terminal that never ends its input must not hold up quitting
    }
}

ScriptDriver::~ScriptDriver() = default;

void ScriptDriver::addCommand(std::string name, std::string usage, int argumentCount, Command command) {
    // A name added again replaces the earlier command, the core ones included.
    commands_[std::move(name)] = {std::move(usage), argumentCount, std::move(command)};
}

std::optional<float> ScriptDriver::number(const std::string& text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "12abc" gives 12 with `end` at the
    // 'a' and is refused here. It also accepts "inf" and "nan", hence the isfinite test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> ScriptDriver::number(const std::string& text, float lowest, float highest) {
    auto value = number(text);
    if (!value || *value < lowest || *value > highest) return std::nullopt;
    return value;
}

std::optional<std::string> ScriptDriver::nextLine() {
    if (blocking_) {
        std::string line;
        if (!std::getline(in_, line)) return std::nullopt;
        return line;
    }
    std::lock_guard lock(mutex_);
    if (lines_.empty()) {
        // Looked at only once the queue is empty, so lines read before the input ended still run.
        if (inputEnded_) finished_ = true;
        return std::string("\x02");  // nothing yet: try again next frame
    }
    std::string line = lines_.front();
    lines_.pop_front();
    return line;
}

void ScriptDriver::pump() {
    // busy() is asked again after each command, so a command's first step falls in the same
    // pump(). "frames 1" sets framesLeft_ to 1, busy() counts it to 0 and returns true, one frame
    // passes, and the next pump() reads on.
    while (!finished_ && !busy()) {
        auto line = nextLine();
        if (!line) {
            finished_ = true;
            return;
        }
        if (*line == "\x02") return;
        ++lineNumber_;
        execute(*line);
    }
}

bool ScriptDriver::busy() {
    // One step of whatever makes frames pass; true while the script must wait for a frame.
    Input& input = world_.input();
    // Comes before the release and the drag: tap and drag set framesLeft_ to 1 so that the press
    // lasts a frame before anything else happens to it.
    if (framesLeft_ > 0) {
        --framesLeft_;
        return true;
    }
    if (releaseAt_) {  // the press was held for a frame: release it in this one
        input.pointerUp(*releaseAt_);
        releaseAt_.reset();
        return true;
    }
    if (drag_) {
        Drag& d = *drag_;
        ++d.frame;
        glm::vec2 at = d.from + (d.to - d.from) * std::min(1.0f, float(d.frame) / float(d.frames));
        input.pointerMove(at);
        if (d.frame >= d.frames) {
            // The last move lands on `to`; the release waits for the next pump(), so a frame
            // passes with the finger at the end point.
            releaseAt_ = at;
            drag_.reset();
        }
        return true;
    }
    if (waitLeft_ > 0) {
        // Game time counts while it runs; while the game holds its time scale at 0 (a paused
        // panel) real time counts instead, so that a wait always ends.
        double game = world_.time().timeAsDouble(), real = world_.time().unscaledTimeAsDouble();
        // Counts the time since the last step, not since the start, so a wait may change clocks
        // midway. At time scale 0.5 a real 0.02 s takes 0.01 off; at 0 it takes off the full 0.02.
        double passed = game > waitGameAt_ ? game - waitGameAt_ : real - waitRealAt_;
        waitLeft_ -= passed;
        waitGameAt_ = game;
        waitRealAt_ = real;
        // The small tolerance keeps rounding left by many subtractions from costing an extra
        // frame. "wait 0" passes here at once, without a frame.
        if (waitLeft_ > 1e-6) return true;
        waitLeft_ = 0;
    }
    return false;
}

void ScriptDriver::answer(const std::string& text) {
    out_ << text << '\n';
    // Flushed per answer, so a program reading through a pipe isn't left waiting on a buffer.
    out_.flush();
}

void ScriptDriver::execute(const std::string& line) {
    std::istringstream words(line);
    Args args;
    std::string word;
    while (words >> word) args.push_back(word);
    // Blank lines and # comments do nothing, but pump() has already counted them, so error
    // messages give the script's real line number.
    if (args.empty() || args[0][0] == '#') return;
    std::string name = args[0];
    args.erase(args.begin());
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        answer(fmt::format("error: line {}: unknown command '{}'", lineNumber_, name));
        return;
    }
    const Registered& cmd = it->second;
    // A negative argumentCount turns this check off and leaves the count to the command.
    if (cmd.argumentCount >= 0 && int(args.size()) != cmd.argumentCount) {
        answer(fmt::format("error: line {}: usage: {} {}", lineNumber_, name, cmd.usage));
        return;
    }
    std::string reply = cmd.run(args);
    // The leading \x01 is the mark fail() puts on an error; it is cut off before the text is
    // printed.
    if (!reply.empty() && reply[0] == '\x01')
        answer(fmt::format("error: line {}: {}", lineNumber_, reply.substr(1)));
    else if (!reply.empty())
        answer(reply);
}

void ScriptDriver::addCoreCommands() {
    addCommand("wait", "SECONDS", 1, [this](const Args& a) {
        auto s = number(a[0], 0, kLongestWait);
        if (!s) return fail(fmt::format("wait takes a number of seconds from 0 to {}", kLongestWait));
        waitLeft_ = *s;
        waitGameAt_ = world_.time().timeAsDouble();
        waitRealAt_ = world_.time().unscaledTimeAsDouble();
        return std::string();
    });
    addCommand("frames", "N", 1, [this](const Args& a) {
        auto n = number(a[0], 0, kMostFrames);
        // The range check comes first, so the cast to int can't overflow. 2.5 becomes 2, differs
        // from the original and is refused.
        if (!n || *n != float(int(*n)))
            return fail(fmt::format("frames takes a whole number from 0 to {}", kMostFrames));
        framesLeft_ = int(*n);
        return std::string();
    });
    addCommand("tap", "X Y", 2, [this](const Args& a) {
        auto x = number(a[0], -kFarthestPoint, kFarthestPoint),
             y = number(a[1], -kFarthestPoint, kFarthestPoint);
        if (!x || !y)
            return fail(fmt::format("tap takes two numbers from {} to {}", -kFarthestPoint, kFarthestPoint));
        world_.input().pointerMove({*x, *y});
        world_.input().pointerDown({*x, *y});
        releaseAt_ = glm::vec2(*x, *y);
        framesLeft_ = 1;  // held for one frame, released in the next
        return std::string();
    });
    addCommand("drag", "X1 Y1 X2 Y2 SECONDS", 5, [this](const Args& a) {
        float v[5];
        for (int i = 0; i < 4; ++i) {
            auto n = number(a[size_t(i)], -kFarthestPoint, kFarthestPoint);
            if (!n)
                return fail(fmt::format("drag takes four numbers from {} to {}, then seconds",
                                        -kFarthestPoint, kFarthestPoint));
            v[i] = *n;
        }
        auto seconds = number(a[4], 0, kLongestWait);
        if (!seconds) return fail(fmt::format("drag takes a duration from 0 to {} seconds", kLongestWait));
        v[4] = *seconds;
        world_.input().pointerMove({v[0], v[1]});
        world_.input().pointerDown({v[0], v[1]});
        // Seconds become steps at 60 a second, rounded, and at least one so busy() doesn't divide
        // by zero. 0.1 s gives 6 steps: a drag from x 0 to 60 moves to 10, 20 and so on up to 60.
        drag_ = Drag{{v[0], v[1]}, {v[2], v[3]}, std::max(1, int(v[4] * 60.0f + 0.5f)), 0};
        framesLeft_ = 1;
        return std::string();
    });
    addCommand("scene", "", 0, [this](const Args&) {
        const SceneInfo* s = world_.activeScene();
        return s ? fmt::format("{} {}", s->name, s->buildIndex) : std::string("none -1");
    });
    addCommand("find", "NAME", 1, [this](const Args& a) {
        Object* o = world_.findIncludingInactive(a[0]);
        // A missing object is a normal answer without the error mark, so a script can test for
        // absence.
        if (!o) return a[0] + " missing";
        glm::vec3 p = o->transform().position();
        return fmt::format("{} {} {} {} {}", a[0], o->activeInHierarchy() ? "active" : "inactive", p.x, p.y,
                           p.z);
    });
    addCommand("timescale", "", 0,
               [this](const Args&) { return fmt::format("{}", world_.time().timeScale()); });
    addCommand("quit", "", 0, [this](const Args&) {
        // finished_ ends the loop in pump(), so lines after quit are not run.
        quit_ = finished_ = true;
        return std::string();
    });
}

}  // namespace engine
