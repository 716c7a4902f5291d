#pragma once

#include <functional>
#include <memory>

namespace mirel {

class MrlGame;

// A polled stopwatch on the engine clock; nothing fires by itself.
class MrlTimer {
public:
    // The engine clock in seconds: the sum of the frames' capped time steps.
    static inline double _total = 0;
    static inline MrlGame* _game = nullptr;
    static void setGameData(MrlGame* root) { _game = root; }

    double base = 0;
    double target = 0;
    std::function<void()> targetCallback;
    bool callbackFired = false;

    explicit MrlTimer(double target = 0, std::function<void()> callback = nullptr);
    void reset(double target = 0, std::function<void()> callback = nullptr);
    // Negative until target seconds have passed since the reset.
    double delta();
};

} // namespace mirel
