#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/AffineTransform.h"
#include "gfx/Color.h"
#include "gfx/Context.h"
#include "gfx/Image.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "gfx/Size.h"
#include "ui/AnimationOptions.h"
#include "ui/AnimationValue.h"
#include "ui/Layer.h"
#include "ui/Responder.h"

namespace ui {

class AnimationGroup;
class GestureRecognizer;
class ViewController;
class Window;

// Which margins and sizes follow the superview when its bounds change size.
enum AutoresizingMask : std::uint32_t {
    AutoresizingNone = 0,
    FlexibleLeftMargin = 1 << 0,
    FlexibleWidth = 1 << 1,
    FlexibleRightMargin = 1 << 2,
    FlexibleTopMargin = 1 << 3,
    FlexibleHeight = 1 << 4,
    FlexibleBottomMargin = 1 << 5,
};

enum class ContentMode {
    ScaleToFill, ScaleAspectFit, ScaleAspectFill, Redraw, Center, Top, Bottom, Left, Right,
    TopLeft, TopRight, BottomLeft, BottomRight,
};

// A rectangle of the screen in a tree of views. Its place in the superview is its centre,
// its bounds' size and its transform (the frame is derived from these); its bounds' origin
// is the coordinate at its top-left corner. Views exist and draw without any window.
class View : public Responder {
public:
    View();
    explicit View(const gfx::Rect& frame);
    ~View() override;

    std::string className() const override { return "View"; }

    // Geometry (model values; animations change the drawn values over time).
    gfx::Rect frame() const;
    void setFrame(const gfx::Rect& frame);
    const gfx::Rect& bounds() const { return bounds_; }
    void setBounds(const gfx::Rect& bounds);
    const gfx::Point& center() const { return center_; }
    void setCenter(const gfx::Point& center);
    const gfx::AffineTransform& transform() const { return transform_; }
    void setTransform(const gfx::AffineTransform& transform);

    // What is drawn at this moment of the running animations.
    gfx::Point presentationCenter() const;
    gfx::Rect presentationBounds() const;
    gfx::AffineTransform presentationTransform() const;
    double presentationAlpha() const;
    gfx::Color presentationBackgroundColor() const;
    gfx::Rect presentationFrame() const;

    // Appearance.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    const gfx::Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const gfx::Color& color);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    bool clipsToBounds() const { return layer_.masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    Layer& layer() { return layer_; }
    const Layer& layer() const { return layer_; }

    // Identity and interaction.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // This view or the first descendant (depth first, in subview order) with the tag.
    std::shared_ptr<View> viewWithTag(int tag);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string identifier) { accessibilityIdentifier_ = std::move(identifier); }
    // The label set, else what the view shows as text.
    virtual std::string accessibilityLabel() const;
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
    // The text the view shows, if any (labels, buttons, fields).
    virtual std::string displayedText() const { return {}; }

    // The tree.
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    std::shared_ptr<Window> window() const;
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void exchangeSubviews(std::size_t first, std::size_t second);
    bool isDescendantOf(const View& ancestor) const;

    // Hooks for subclasses.
    virtual void willMoveToSuperview(const std::shared_ptr<View>&) {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(const std::shared_ptr<View>&) {}
    virtual void willRemoveSubview(const std::shared_ptr<View>&) {}

    // Coordinates. A null view stands for the window's coordinates.
    gfx::Point convertPointToView(gfx::Point point, const View* view) const;
    gfx::Point convertPointFromView(gfx::Point point, const View* view) const;
    gfx::Rect convertRectToView(const gfx::Rect& rect, const View* view) const;
    gfx::Rect convertRectFromView(const gfx::Rect& rect, const View* view) const;
    gfx::Point convertPointToWindow(gfx::Point point) const;
    gfx::Point convertPointFromWindow(gfx::Point point) const;

    // The deepest visible, interactive descendant (or this view) containing the point, which is
    // in this view's coordinates; nullptr when none does. Hidden views, views that take no
    // touches and views of alpha below 0.01 are skipped with their subviews.
    virtual std::shared_ptr<View> hitTest(gfx::Point point, const Event* event);
    virtual bool pointInside(gfx::Point point, const Event* event) const;

    // Layout.
    std::uint32_t autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(std::uint32_t mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view if it needs it, then its subviews, top down.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual gfx::Size sizeThatFits(gfx::Size size) const;
    void sizeToFit();

    // Drawing: the content of the view in its bounds, above the background colour.
    virtual void drawRect(gfx::Context& context, const gfx::Rect& rect);
    void setNeedsDisplay();

    // Responder chain: the controller whose view this is, else the superview.
    std::shared_ptr<Responder> nextResponder() const override;
    std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }
    void setViewController(const std::shared_ptr<ViewController>& controller);
    // Gives up the first responder status of this view or a descendant.
    bool endEditing(bool force);

    // Gesture recognizers, which see the touches of this view and its subviews first.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

    // Animation bookkeeping, used by AnimationGroup, Animator and the renderer.
    struct Transition {
        TransitionKind kind = TransitionKind::None;
        std::shared_ptr<gfx::Image> before;
        std::shared_ptr<AnimationGroup> group;
    };
    void animationGroupEnded(const AnimationGroup& group);
    void beginTransition(TransitionKind kind, std::shared_ptr<gfx::Image> before, std::shared_ptr<AnimationGroup> group);
    const std::optional<Transition>& transition() const { return transition_; }
    bool hasAnimations() const { return !animations_.empty() || transition_.has_value(); }

protected:
    std::shared_ptr<View> sharedView() const;
    // Records an animation of a property about to change from `oldValue` when inside an
    // animation block, and stops a running one; for subclasses that add animatable properties.
    void willChangeAnimatable(const char* key, const AnimationValue& oldValue);
    // The drawn value of a property whose model value is `model`.
    AnimationValue presentationValue(const char* key, const AnimationValue& model) const;

private:
    struct PropertyAnimation {
        std::string key;
        AnimationValue from;
        std::shared_ptr<AnimationGroup> group;
    };

    void resizeSubviews(gfx::Size oldSize);
    void autoresize(gfx::Size oldSuperSize, gfx::Size newSuperSize);
    void detachFromSuperview();
    void attach(const std::shared_ptr<View>& view, std::size_t index);
    void notifyMovedToWindow();
    gfx::Point toSuperview(gfx::Point point) const;
    gfx::Point fromSuperview(gfx::Point point) const;

    gfx::Point center_;
    gfx::Rect bounds_;
    gfx::AffineTransform transform_;
    double alpha_ = 1;
    bool hidden_ = false;
    bool opaque_ = true;
    gfx::Color backgroundColor_ = gfx::Color::clear();
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    Layer layer_;
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    std::string accessibilityIdentifier_;
    std::string accessibilityLabel_;
    std::uint32_t autoresizingMask_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;

    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<ViewController> controller_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;

    std::vector<PropertyAnimation> animations_;
    std::optional<Transition> transition_;
};

}  // namespace ui
