#pragma once
// Drives and reads the running game from outside, one command a line, so that tests, tools and a
// person at a terminal use it alike:
//   wait SECONDS           game time (real time while the time scale is 0); at most an hour
//   frames N               let N frames pass
//   tap X Y                press and release at a point, screen units (1080 wide, origin bottom left)
//   drag X1 Y1 X2 Y2 SECONDS   press, move in a straight line over SECONDS of real frames, release
//   scene                  answers "NAME BUILD_INDEX"
//   find NAME              answers "NAME active|inactive X Y Z" or "NAME missing"
//   timescale              answers the time scale
//   quit
// Other layers add commands (pref, setpref, press, screenshot, debug...). A query answers one line; an
// unknown command or a bad argument (not a finite number, out of range) answers "error: line N: ..." and the
// driver goes on.
//
// The driver runs between frames: the loop calls pump() before each frame, and pump() reads lines
// until one of them needs frames to pass.

#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class World;

class ScriptDriver {
public:
    using Args = std::vector<std::string>;
    /// Runs a command; returns the answer line (empty for none) or throws nothing: errors are
    /// answered with fail().
    using Command = std::function<std::string(const Args& args)>;

    /// Reads from `in`; when `blocking` is false (a window is open) lines are read on a thread
    /// so the window keeps drawing while the terminal waits.
    ScriptDriver(World& world, std::istream& in, std::ostream& out, bool blocking);
    ~ScriptDriver();

    /// `usage` names the arguments, for errors ("KEY int|float|text VALUE").
    void addCommand(std::string name, std::string usage, int argumentCount, Command command);

    /// Runs commands until one makes frames pass, the script ends or quit is asked.
    void pump();
    /// The script has ended (end of input or quit).
    bool finished() const { return finished_; }
    bool quitAsked() const { return quit_; }

    /// For commands: the answer for a bad argument.
    static std::string fail(const std::string& why) { return "\x01" + why; }
    /// A finite number, the whole text; `lowest`..`highest` when given.
    static std::optional<float> number(const std::string& text);
    static std::optional<float> number(const std::string& text, float lowest, float highest);

    static constexpr float kLongestWait = 3600;     ///< seconds a wait or a drag may take
    static constexpr float kMostFrames = 1000000;   ///< frames one line may let pass
    static constexpr float kFarthestPoint = 10000;  ///< screen units from the origin a finger may go

private:
    struct Registered {
        std::string usage;
        int argumentCount;
        Command run;
    };
    struct Drag {
        glm::vec2 from, to;
        int frames, frame;
    };

    std::optional<std::string> nextLine();
    void execute(const std::string& line);
    void answer(const std::string& text);
    bool busy();  ///< still waiting for frames to pass; feeds drag and tap moves
    void addCoreCommands();

    World& world_;
    std::istream& in_;
    std::ostream& out_;
    bool blocking_, finished_ = false, quit_ = false;
    int lineNumber_ = 0;
    std::map<std::string, Registered> commands_;

    double waitLeft_ = 0;                     ///< seconds of the current wait still to pass
    double waitGameAt_ = 0, waitRealAt_ = 0;  ///< the clocks when the wait last counted
    int framesLeft_ = 0;
    std::optional<Drag> drag_;
    std::optional<glm::vec2> releaseAt_;

    std::thread reader_;
    std::mutex mutex_;
    std::deque<std::string> lines_;
    bool inputEnded_ = false;
};

}  // namespace engine
