// Where a `later` statement hands in its body. Only the context of a running session has a scheduler.
#pragma once

#include <cstdint>
#include <memory>

#include "calc/context/scope_stack.h"
#include "calc/language/trees.h"

namespace murvel {

enum class LaterKind : std::int32_t { Once = 0, Repeating = 1 };

struct LaterProgram {
    std::int64_t dueTime = 0;  // milliseconds on the steady clock
    ScopeList scopes;          // in which the body runs
    LaterKind kind = LaterKind::Once;
    std::unique_ptr<CCalcExpression> delay;  // seconds; a repeating program evaluates it anew after each run
    std::unique_ptr<CCalcProgram> body;
};

class LaterScheduler {
public:
    virtual ~LaterScheduler() = default;
    // The time on the clock by which the scheduler goes, from which a delay counts.
    virtual std::int64_t Now() const = 0;
    virtual void ScheduleLater(LaterProgram program) = 0;
};

}  // namespace murvel
