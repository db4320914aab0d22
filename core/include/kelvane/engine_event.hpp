// The outcome of a save or a restore, as the engine reports it to the shell.
#pragma once

#include "kelvane/save_outcome.hpp"

#include <cstdint>
#include <variant>

namespace kelvane {

class EngineEvent {
public:
    // A capture completed; `windows` counts the resulting layout, written or not.
    struct Saved {
        std::int64_t windows = 0;
        friend bool operator==(const Saved&, const Saved&) = default;
    };
    // A capture wanted to write its layout and the store could not; `cause` is never
    // `written`.
    struct SaveFailed {
        SaveOutcome cause = SaveOutcome::failed;
        friend bool operator==(const SaveFailed&, const SaveFailed&) = default;
    };
    // A restore ran; `moved` counts the move requests issued. `automatic` is false only for a
    // restore the user asked for. `stayed` counts the windows that a verification pass left
    // away from their places and that were still there at the next look: told once that is
    // known, with the move count of the restore it follows.
    struct Restored {
        std::int64_t moved = 0;
        bool automatic = true;
        std::int64_t stayed = 0;
        friend bool operator==(const Restored&, const Restored&) = default;
    };
    // A restore found no layout for the current displays.
    struct NoLayout {
        friend bool operator==(const NoLayout&, const NoLayout&) = default;
    };
    // A manual save was refused: the engine is settling, verifying or asleep.
    struct Busy {
        friend bool operator==(const Busy&, const Busy&) = default;
    };

    using Value = std::variant<Saved, SaveFailed, Restored, NoLayout, Busy>;

    static EngineEvent saved(std::int64_t windows) { return EngineEvent(Saved{windows}); }
    static EngineEvent saveFailed(SaveOutcome cause) { return EngineEvent(SaveFailed{cause}); }
    static EngineEvent restored(std::int64_t moved, bool automatic, std::int64_t stayed = 0) {
        return EngineEvent(Restored{moved, automatic, stayed});
    }
    static EngineEvent noLayout() { return EngineEvent(NoLayout{}); }
    static EngineEvent busy() { return EngineEvent(Busy{}); }

    const Value& value() const { return value_; }

    // The payload of one case, or null when the event is another case.
    const Saved* asSaved() const { return std::get_if<Saved>(&value_); }
    const SaveFailed* asSaveFailed() const { return std::get_if<SaveFailed>(&value_); }
    const Restored* asRestored() const { return std::get_if<Restored>(&value_); }
    bool isNoLayout() const { return std::holds_alternative<NoLayout>(value_); }
    bool isBusy() const { return std::holds_alternative<Busy>(value_); }

    // Same case and equal payloads.
    friend bool operator==(const EngineEvent&, const EngineEvent&) = default;

private:
    explicit EngineEvent(Value value) : value_(value) {}

    Value value_;
};

} // namespace kelvane
