#pragma once
// The source of time behind Time, routines, delays and dates: the real clock in a normal run, a simulated clock in
// tests and fixed-step headless runs, so "2000 ms later" or "a day later" can be stepped through exactly.
#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the clock started (monotonic).
    virtual double Now() const = 0;
    /// Wall-clock unix time in seconds, including the configured offset.
    virtual double UnixNow() const = 0;
    /// Shifts the wall clock (for testing timers that survive restarts).
    void SetWallOffset(double seconds) { wallOffset_ = seconds; }
    double GetWallOffset() const { return wallOffset_; }

protected:
    double wallOffset_ = 0;
};

class RealClock : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    double UnixNow() const override {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() + wallOffset_;
    }

private:
    std::chrono::steady_clock::time_point start_;
};

/// A clock that moves only when told to. Its wall clock starts at the host's current time (or a given one).
class SimulatedClock : public Clock {
public:
    SimulatedClock();
    explicit SimulatedClock(double unixStart) : unixStart_(unixStart) {}
    double Now() const override { return now_; }
    double UnixNow() const override { return unixStart_ + now_ + wallOffset_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
    double unixStart_ = 0;
};

}  // namespace engine
