#pragma once

#include <memory>

#include "engine/core/component.h"

/// Process-wide settings made once, when the first scene carrying it wakes: one finger only,
/// room for the game's tweens, and the host's version code for every service request.
class DataInitializer final : public engine::Component {
public:
    static constexpr int kTweenCapacity = 1250;
    static constexpr int kSequenceCapacity = 312;

    /// Whether the settings were made in this process.
    static bool IsInitialized() { return _init; }
    /// Lets a test process start over as a fresh app would.
    static void ResetForNewProcess() { _init = false; }

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<DataInitializer>(*this);
    }

protected:
    void OnCreate() override;

private:
    static inline bool _init = false;
};
