#pragma once
// Waiting routines: C++20 coroutines that a component starts and the world resumes.
//
//     Routine CountDown() {
//         co_await seconds(1.0f);       // scaled game time; never ends while the time scale is 0
//         co_await realSeconds(0.5f);   // unscaled time
//         co_await nextFrame();
//         co_await until([&] { return ready; });
//         co_await OtherRoutine();      // runs the other routine to its end first
//     }
//     startRoutine(CountDown());
//
// A routine runs at once up to its first wait. It ends when its object is hidden or destroyed,
// not when its component is only disabled. Waits are checked once a frame, after the frame's
// updates (end-of-frame waits after the late frame, physics waits after each physics step).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Now, Seconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Until };
    Kind kind = Kind::Now;
    double until = 0;        ///< resume time for Seconds and RealSeconds
    int64_t afterFrame = 0;  ///< NextFrame: resume in a later frame than this
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  ///< a nested routine to run first

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // the game throws no exceptions
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Gives the coroutine to its runner.
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

    // Awaiting a routine inside another one runs it to its end first.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept { parent.promise().child = release(); }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Identifies a started routine, for stopping it.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `s` seconds of scaled game time.
detail::WaitAwaiter seconds(float s);
/// Waits `s` seconds of real time, whatever the time scale.
detail::WaitAwaiter realSeconds(float s);
/// Waits until the next frame's routines run.
detail::WaitAwaiter nextFrame();
/// Waits until this frame's late updates are done.
detail::WaitAwaiter endOfFrame();
/// Waits until after the next physics step.
detail::WaitAwaiter nextPhysicsStep();
/// Waits until `condition` holds; it is checked once a frame.
detail::WaitAwaiter until(std::function<bool()> condition);

}  // namespace engine
