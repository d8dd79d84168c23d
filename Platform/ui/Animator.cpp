/*
 * Keeps a stack of open animation blocks, each with the group that times it. Opening a block
 * pushes a group, currentGroup offers the innermost one to changes made meanwhile, and closing
 * pops it and commits it. The block-based calls and the begin/commit calls share this stack, so
 * opens and closes must pair up. The state is one static object without a lock.
 */
#include "ui/Animator.h"

#include <vector>

#include "core/Log.h"
#include "ui/Renderer.h"
#include "ui/View.h"

namespace ui {

namespace {

struct OpenBlock {
    std::shared_ptr<AnimationGroup> group;
    std::function<void(const std::string&, bool)> didStop;
};

struct AnimatorState {
    std::vector<OpenBlock> open;
    bool enabled = true;
    int disabledDepth = 0;
};

AnimatorState& state() {
    static AnimatorState s;
    return s;
}

// The curve comes from the option bits: CurveEaseOut is 2 shifted by 16, which curveOf turns back
// into 2, EaseOut. With no curve bits the result is EaseInOut.
void openBlock(const std::string& name, core::TimeInterval duration, core::TimeInterval delay, AnimationOptions options) {
    auto group = std::make_shared<AnimationGroup>(name, duration, delay, curveOf(options),
                                                  hasOption(options, AnimationOptions::BeginFromCurrentState));
    state().open.push_back({std::move(group), {}});
}

std::shared_ptr<AnimationGroup> closeBlock() {
    auto& open = state().open;
    if (open.empty()) {
        core::Log::warning("commitAnimations without beginAnimations");
        return nullptr;
    }
    OpenBlock block = std::move(open.back());
    open.pop_back();
    // The group has one completion slot, so a didStop handler replaces a completion set earlier.
    // The name is copied so that the closure need not hold the group that owns it.
    if (block.didStop) {
        auto didStop = std::move(block.didStop);
        std::string name = block.group->name();
        block.group->setCompletion([didStop, name](bool finished) { didStop(name, finished); });
    }
    block.group->commit();
    return block.group;
}

OpenBlock* innermost() {
    auto& open = state().open;
    if (open.empty()) {
        core::Log::warning("animation setting outside beginAnimations");
        return nullptr;
    }
    return &open.back();
}

}  // namespace

void Animator::animate(core::TimeInterval duration, const Block& animations, Completion completion) {
    animate(duration, 0, AnimationOptions::None, animations, std::move(completion));
}

void Animator::animate(core::TimeInterval duration, core::TimeInterval delay, AnimationOptions options,
                       const Block& animations, Completion completion) {
    openBlock({}, duration, delay, options);
    state().open.back().group->setCompletion(std::move(completion));
    // Runs synchronously with the group on top of the stack. It must close any block it opens,
    // since closeBlock takes whichever is last.
    if (animations) animations();
    closeBlock();
}

void Animator::beginAnimations(const std::string& name) { openBlock(name, 0.2, 0, AnimationOptions::None); }

void Animator::setAnimationDuration(core::TimeInterval duration) {
    if (auto* block = innermost()) block->group->setDuration(duration);
}
void Animator::setAnimationDelay(core::TimeInterval delay) {
    if (auto* block = innermost()) block->group->setDelay(delay);
}
void Animator::setAnimationCurve(AnimationCurve curve) {
    if (auto* block = innermost()) block->group->setCurve(curve);
}
void Animator::setAnimationBeginsFromCurrentState(bool on) {
    if (auto* block = innermost()) block->group->setBeginsFromCurrentState(on);
}
void Animator::setAnimationDidStop(std::function<void(const std::string&, bool)> didStop) {
    if (auto* block = innermost()) block->didStop = std::move(didStop);
}

void Animator::commitAnimations() { closeBlock(); }

void Animator::setAnimationsEnabled(bool enabled) { state().enabled = enabled; }
bool Animator::areAnimationsEnabled() { return state().enabled; }

void Animator::performWithoutAnimation(const Block& changes) {
    // A depth rather than a flag, so that when calls nest, animation stays off until the outermost
    // one returns.
    ++state().disabledDepth;
    changes();
    --state().disabledDepth;
}

// Only the innermost block counts: if it has neither duration nor delay the result is null, even
// inside an animating outer block. A duration of 0 with a delay of 0.5 still gives a group, as the
// change has to wait.
std::shared_ptr<AnimationGroup> Animator::currentGroup() {
    auto& s = state();
    if (!s.enabled || s.disabledDepth > 0 || s.open.empty()) return nullptr;
    const auto& group = s.open.back().group;
    if (group->duration() <= 0 && group->delay() <= 0) return nullptr;
    return group;
}

void Animator::transition(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to,
                          core::TimeInterval duration, AnimationOptions options, Completion completion) {
    auto container = from ? from->superview() : nullptr;
    if (!container) {
        core::Log::warning("view transition from a view without a superview");
        // Deferred to the main loop, so the caller gets its completion after this call returns, as
        // with a transition that runs.
        if (completion) core::dispatchMain([completion] { completion(false); });
        return;
    }
    transition(container, duration, options, [&] {
        // The new view goes in first, because its place is given relative to the old one, which
        // must still be in the container.
        container->insertSubviewAbove(to, from);
        from->removeFromSuperview();
    }, std::move(completion));
}

void Animator::transition(const std::shared_ptr<View>& container, core::TimeInterval duration,
                          AnimationOptions options, const Block& animations, Completion completion) {
    auto kind = transitionOf(options);
    std::shared_ptr<gfx::Image> before;
    // The old look has to be captured before the changes run. It is skipped when nothing would be
    // drawn from it.
    if (kind != TransitionKind::None && areAnimationsEnabled() && duration > 0)
        before = Renderer::renderToImage(*container, 2.0);
    openBlock({}, duration, 0, options);
    auto group = state().open.back().group;
    group->setCompletion(std::move(completion));
    // Needs the open block, whose group times the transition; currentGroup also rules out a call
    // within performWithoutAnimation.
    if (before && currentGroup()) container->beginTransition(kind, before, group);
    if (animations) animations();
    closeBlock();
}

void Animator::reset() {
    // Blocks still open are discarded without a commit, and animations are enabled again.
    state() = AnimatorState{};
    AnimationGroup::resetRunning();
}

}  // namespace ui
